#pragma once

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <array>

namespace kuldar {

class DatePickerViewDelegate;
class DatePickerWheel;

// A day, month and year picker of three wheels: days 1 to 31, the locale's stand-alone month
// names, and the 120 years up to this one. A day the month lacks is lowered until it fits, so
// the picked date is always a real one.
class DatePickerView : public QWidget {
    Q_OBJECT
public:
    enum Component { Day = 0, Month = 1, Year = 2 };
    static constexpr int componentCount = 3;
    static constexpr int rowHeight = 40;

    explicit DatePickerView(QWidget* parent = nullptr);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& colour);
    unsigned fontSize() const { return fontSize_; }
    void setFontSize(unsigned size);
    void setDatePickerViewDelegate(DatePickerViewDelegate* delegate) { delegate_ = delegate; }

    int referenceYear() const { return referenceYear_; }
    QDate date() const { return date_; }
    void setDate(const QDate& date) { setDate(date, false); }
    void setDate(const QDate& date, bool animated);

    int numberOfRowsInComponent(int component) const;
    // The wheel's share of the picker's width.
    double widthShareForComponent(int component) const;
    QString titleForRow(int row, int component) const;
    int selectedRow(int component) const;
    DatePickerWheel* wheel(int component) const { return wheels_.at(component); }

    // A row picked on a wheel: the new date, corrected if need be, and the delegate told.
    void didSelectRow(int row, int component);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadTitles();
    void selectDateInternalAnimated(bool animated);

    QColor textColor_ = Qt::black;
    unsigned fontSize_ = 15;
    DatePickerViewDelegate* delegate_ = nullptr;
    int referenceYear_;
    QDate date_;
    QStringList monthNames_;
    std::array<DatePickerWheel*, componentCount> wheels_{};
};

}  // namespace kuldar
