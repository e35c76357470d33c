/*
 * Turns a list widget into a wheel whose current row stands in the middle. Every change of row
 * passes through currentRowChanged, and selecting_ tells changes made by code from those made by
 * the user, which alone are emitted as rowPicked. Centring rests on a scroll range widened by
 * endPadding at both ends. selectRow, wheelEvent and resizeEvent all count on that range and on
 * rows being exactly rowHeight high.
 */
#include "app/account/signup/screens/DatePickerWheel.h"

#include "app/platform/Animator.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kuldar {

namespace {

constexpr double scrollDuration = 0.25;

// Rows are drawn as plain labels: the picked one is marked by the band, not by a highlight.
class PlainRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The option is const, so the states that would draw a highlight are cleared on a copy.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

}  // namespace

DatePickerWheel::DatePickerWheel(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    viewport()->setAutoFillBackground(false);
    setItemDelegate(new PlainRowDelegate(this));
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // The test for a negative row drops the -1 that a list reports when it has no current row.
        if (!selecting_ && row >= 0) emit rowPicked(row);
    });
}

DatePickerWheel::~DatePickerWheel() {
    // The slide drives this list's scroll bar, so it is ended while the bar still exists.
    if (auto scrolling = std::exchange(scrolling_, nullptr)) scrolling->finish();
}

void DatePickerWheel::setTitles(const QStringList& titles, const QFont& font, const QColor& colour) {
    // Remembered because clear() loses the current row. It is set again below if the new list is
    // long enough, with selecting_ held throughout so that refilling reports no pick.
    const int row = currentRow();
    selecting_ = true;
    clear();
    for (const QString& title : titles) {
        auto* item = new QListWidgetItem(title, this);
        item->setFont(font);
        item->setForeground(colour);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, rowHeight));
    }
    if (row >= 0 && row < count()) setCurrentRow(row);
    selecting_ = false;
}

// A viewport 200 high leaves (200 - 40) / 2 = 80 on each side. One lower than a row gives 0, not a
// negative room.
int DatePickerWheel::endPadding() const { return std::max(0, (viewport()->height() - rowHeight) / 2); }

// The list scrolls by pixels, so a range reaching below zero and past the end leaves room for
// the first and the last row to come to the middle.
void DatePickerWheel::updateGeometries() {
    QListWidget::updateGeometries();
    const int padding = endPadding();
    // Replaces the range the base class has just set, so it must follow that call. With 31 rows
    // and a viewport of 200 it runs from -80 to 1240 - 200 + 80 = 1120, the value that centres row
    // 30. The inner maximum keeps the upper end from falling below the lower one when there are
    // few rows.
    verticalScrollBar()->setRange(-padding, std::max(-padding, count() * rowHeight - viewport()->height() + padding));
}

// In a viewport 200 high, row 5 is centred at 5 * 40 - 80 = 120.
int DatePickerWheel::scrollValueCentring(int row) const {
    const int value = row * rowHeight - endPadding();
    return std::clamp(value, verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
}

void DatePickerWheel::selectRow(int row, bool animated) {
    if (row < 0 || row >= count()) return;
    selecting_ = true;
    setCurrentRow(row);
    selecting_ = false;
    // A slide still running is ended before the new target is applied, so two never drive the bar
    // together. The member is emptied first, so code run by finish() finds no slide to end again.
    if (auto scrolling = std::exchange(scrolling_, nullptr)) scrolling->finish();
    const int target = scrollValueCentring(row);
    if (!animated) return verticalScrollBar()->setValue(target);
    scrolling_ = Animator::animate({scrollDuration, 0, AnimationCurve::EaseOut}, {{verticalScrollBar(), "value", target}});
}

void DatePickerWheel::wheelEvent(QWheelEvent* event) {
    QListWidget::wheelEvent(event);
    // Finds the row under the middle line, the reverse of scrollValueCentring. With a padding of
    // 80, a value of 120 gives 220 / 40 = row 5, and row 6 takes over at 140.
    const int middle = (verticalScrollBar()->value() + endPadding() + rowHeight / 2) / rowHeight;
    const int row = std::clamp(middle, 0, count() - 1);
    // selecting_ is not set here, so the change is reported as the user's pick. Small turns that
    // stay within one row report nothing.
    if (row != currentRow()) setCurrentRow(row);
}

void DatePickerWheel::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // A new height changes the padding, so the old scroll value would leave the row off centre.
    if (currentRow() >= 0) verticalScrollBar()->setValue(scrollValueCentring(currentRow()));
}

// The picked row sits between two thin lines across the wheel.
void DatePickerWheel::paintEvent(QPaintEvent* event) {
    // The rows are painted first so that the lines lie on top of them.
    QListWidget::paintEvent(event);
    QListWidgetItem* picked = currentItem();
    if (!picked) return;
    const QRect band = visualItemRect(picked);
    QPainter painter(viewport());
    painter.setPen(QColor(0, 0, 0, 40));
    painter.drawLine(band.topLeft(), band.topRight());
    painter.drawLine(band.bottomLeft(), band.bottomRight());
}

}  // namespace kuldar
