/*
 * Keeps one date and three wheels in step. A row picked on a wheel comes to didSelectRow, which
 * puts the new part into date_, corrects the result, moves the wheels if the day was lowered and
 * tells the delegate. setDate runs the other way, from date_ to the wheels, without telling the
 * delegate. Rows count from 0, so titles, selection and picking must all use the same offsets.
 */
#include "app/account/signup/screens/DatePickerView.h"

#include "app/account/signup/screens/BirthdateCalendar.h"
#include "app/account/signup/screens/DatePickerViewDelegate.h"
#include "app/account/signup/screens/DatePickerWheel.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QHBoxLayout>
#include <QLocale>

namespace kuldar {

namespace {
constexpr int dayCount = 31;
// The shares add up to 10, which widthShareForComponent relies on when it divides by 10: the month
// wheel gets 0.4 of the width. The layout takes the same numbers as stretch factors.
constexpr int widthShares[DatePickerView::componentCount] = {3, 4, 3};
}  // namespace

// The reference year is fixed here, so the years offered stay the same for the life of the picker.
DatePickerView::DatePickerView(QWidget* parent)
    : QWidget(parent), referenceYear_(BirthdateCalendar::referenceYear(BirthdateCalendar::today())), date_(BirthdateCalendar::today()) {
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) monthNames_ << locale.standaloneMonthName(month, QLocale::LongFormat);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int component = 0; component < componentCount; ++component) {
        auto* wheel = new DatePickerWheel(this);
        wheels_[component] = wheel;
        row->addWidget(wheel, widthShares[component]);
        connect(wheel, &DatePickerWheel::rowPicked, this, [this, component](int picked) { didSelectRow(picked, component); });
    }
    // Titles must be in place before a row is selected, because a wheel ignores a row beyond its
    // count.
    reloadTitles();
    selectDateInternalAnimated(false);
}

void DatePickerView::setTextColor(const QColor& colour) {
    textColor_ = colour;
    reloadTitles();
}

void DatePickerView::setFontSize(unsigned size) {
    fontSize_ = size;
    reloadTitles();
}

// Refills all three wheels. Each wheel restores its own row afterwards, so a new font size or
// colour leaves the picked date alone.
void DatePickerView::reloadTitles() {
    const QFont font = TrovFont::regularTrovFontOfSize(fontSize_);
    for (int component = 0; component < componentCount; ++component) {
        QStringList titles;
        for (int row = 0; row < numberOfRowsInComponent(component); ++row) titles << titleForRow(row, component);
        wheels_[component]->setTitles(titles, font, textColor_);
    }
}

int DatePickerView::numberOfRowsInComponent(int component) const {
    switch (component) {
    case Day: return dayCount;
    case Month: return int(monthNames_.size());
    case Year: return BirthdateCalendar::yearCount;
    default: return 0;
    }
}

double DatePickerView::widthShareForComponent(int component) const {
    if (component < 0 || component >= componentCount) return 0;
    return widthShares[component] / 10.0;
}

QString DatePickerView::titleForRow(int row, int component) const {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return {};
    switch (component) {
    case Day: return QString::number(row + 1);
    case Month: return monthNames_.at(row);
    // With a reference year of 1904, row 0 reads 1905 and row 119 reads 2024.
    case Year: return QString::number(referenceYear_ + 1 + row);
    default: return {};
    }
}

int DatePickerView::selectedRow(int component) const { return wheels_.at(component)->selectedRow(); }

// An invalid date is ignored and the old one stays.
void DatePickerView::setDate(const QDate& date, bool animated) {
    if (!date.isValid()) return;
    date_ = date;
    selectDateInternalAnimated(animated);
}

void DatePickerView::selectDateInternalAnimated(bool animated) {
    wheels_[Day]->selectRow(date_.day() - 1, animated);
    wheels_[Month]->selectRow(date_.month() - 1, animated);
    // Undoes the offset in titleForRow: 2024 with a reference year of 1904 gives row 119.
    wheels_[Year]->selectRow(date_.year() - referenceYear_ - 1, animated);
}

// Shown in a window, the wheels can centre their rows at last.
void DatePickerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    selectDateInternalAnimated(false);
}

void DatePickerView::didSelectRow(int row, int component) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    int year = date_.year();
    int month = date_.month();
    int day = date_.day();
    if (component == Day) day = row + 1;
    if (component == Month) month = row + 1;
    if (component == Year) year = referenceYear_ + 1 + row;
    // Starting from 31 January 2023, picking February gives 28 February. The lowered day replaces
    // the old one, so going on to March gives the 28th, not the 31st.
    date_ = BirthdateCalendar::corrected(year, month, day);
    // Correction changes nothing but the day, so comparing days is enough to tell whether the
    // wheels are out of step. Selecting rows this way does not emit rowPicked, so this method is
    // not entered again.
    if (date_.day() != day) selectDateInternalAnimated(true);
    // The delegate is a plain pointer that this view does not own, so it must be cleared with null
    // before its object goes away. It hears the corrected date.
    if (delegate_) delegate_->datePickerViewDidSelectDate(*this, date_);
}

}  // namespace kuldar
