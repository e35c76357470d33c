/*
 * Places side views and a clear button inside a QLineEdit and can paint the text smaller so that
 * it fits. Changes of side view, mode, focus, size or text end in layoutSubviews(), which
 * positions the children and then gives their widths to Qt as text margins. textRect() reads those
 * margins back, displayedPointSize() measures against that rectangle and paintEvent() uses both,
 * so a stale layout would put the text in the wrong place.
 */
#include "app/ui/kit/inputs/TextField.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kuldar {

namespace {

// The clear button's image and the room it takes beside the text.
constexpr int clearButtonSide = 19;
constexpr int clearButtonSlot = 28;
// QLineEdit keeps this much room between its contents' edges and the text.
constexpr int lineEditHorizontalMargin = 2;

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent), clearButton_(new Button(this)) {
    // Pressing the button must not take the focus from the field: in WhileEditing mode that would
    // end editing and hide the button in the middle of the click.
    clearButton_->setFocusPolicy(Qt::NoFocus);
    clearButton_->setCursor(Qt::ArrowCursor);
    clearButton_->resize(clearButtonSide, clearButtonSide);
    clearButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("xmark.circle.fill"))));
    clearButton_->setTintColor(QColor(TrovColor::quevMediumGray()));
    clearButton_->hide();
    // QLineEdit emits textEdited only for the user's own edits, not for clear(), so it is emitted
    // by hand for listeners that wait for the user's changes.
    connect(clearButton_, &Button::clicked, this, [this] {
        clear();
        emit textEdited(text());
    });
    // textChanged covers typed and programmatic changes alike; the clear button comes and goes
    // with the first and last character.
    connect(this, &QLineEdit::textChanged, this, [this] { layoutSubviews(); });
}

// The same view must return early, or the delete below would destroy the very widget being set.
// setParent() hides a widget, so the layout pass at the end is also what makes the new view
// visible.
void TextField::adopt(QPointer<QWidget>& slot, QWidget* view) {
    if (slot == view) return;
    delete slot.data();
    slot = view;
    if (view) view->setParent(this);
    layoutSubviews();
}

void TextField::setLeftView(QWidget* view) { adopt(leftView_, view); }

void TextField::setRightView(QWidget* view) { adopt(rightView_, view); }

void TextField::setLeftViewMode(ViewMode mode) {
    leftViewMode_ = mode;
    layoutSubviews();
}

void TextField::setRightViewMode(ViewMode mode) {
    rightViewMode_ = mode;
    layoutSubviews();
}

void TextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    layoutSubviews();
}

void TextField::setAttributedPlaceholder(const QString& text, std::optional<QColor> color) {
    QPalette colours = palette();
    // The fallback colour comes from a fresh QPalette, since the field's own may still hold a
    // colour set by an earlier call.
    colours.setColor(QPalette::PlaceholderText, color ? *color : QPalette().color(QPalette::PlaceholderText));
    setPalette(colours);
    setPlaceholderText(text);
}

QColor TextField::placeholderColor() const { return palette().color(QPalette::PlaceholderText); }

void TextField::setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }

QColor TextField::tintColor() const { return ViewTint::of(this); }

void TextField::setTintColor(std::optional<QColor> color) { ViewTint::set(this, std::move(color)); }

void TextField::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    update();
}

void TextField::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    update();
}

bool TextField::shows(ViewMode mode) const {
    switch (mode) {
    case ViewMode::Never: return false;
    case ViewMode::WhileEditing: return isEditing();
    case ViewMode::UnlessEditing: return !isEditing();
    case ViewMode::Always: return true;
    }
    return false;
}

// Places a side view against its edge, centred on the height, at its own size; the room it takes.
int TextField::placeSide(QWidget* view, bool shown, int edge, bool leading) {
    if (!view) return 0;
    view->setVisible(shown);
    // A hidden view reports no width, so the text gets its room back.
    if (!shown) return 0;
    const QSize size = view->size();
    // In a field 200 by 30, a right view of 40 by 20 lands at (160, 5). One taller than the field
    // gets a negative y and overhangs equally above and below.
    view->move(leading ? edge : edge - size.width(), (height() - size.height()) / 2);
    return size.width();
}

void TextField::layoutSubviews() {
    const int left = placeSide(leftView_, shows(leftViewMode_), 0, true);
    const int right = placeSide(rightView_, shows(rightViewMode_), width(), false);
    // The button changes the text, so a disabled or read-only field does not offer it whatever the
    // mode says.
    const bool clearShown = shows(clearButtonMode_) && !text().isEmpty() && isEnabled() && !isReadOnly();
    clearButton_->setVisible(clearShown);
    if (clearShown) {
        // The button stands left of the right view, centred in its slot: in a field 200 wide with
        // no right view, x is 200 - 28 + 4 = 176, leaving 5 pixels to the edge.
        clearButton_->move(width() - right - clearButtonSlot + (clearButtonSlot - clearButtonSide) / 2,
                           (height() - clearButtonSide) / 2);
    }
    // With a right view of 40 and the clear button showing, the right margin is 40 + 28 = 68.
    setTextMargins(left, 0, right + (clearShown ? clearButtonSlot : 0), 0);
}

QRect TextField::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The style's contents rectangle does not know the text margins, so they are taken off here:
    // contents 196 wide with margins 15 and 68 leave 113, and 109 after the inner 2 on each side.
    return contents.marginsRemoved(textMargins()).adjusted(lineEditHorizontalMargin, 0, -lineEditHorizontalMargin, 0);
}

// displayText() gives the mask characters in secure entry, so measuring and painting work on those
// and not on the password.
QString TextField::shownText() const { return text().isEmpty() ? placeholderText() : displayText(); }

double TextField::displayedPointSize() const {
    if (!adjustsFontSizeToFitWidth_ || isEditing()) return font().pointSizeF();
    return LabelTrovNative::singleLineFontSize(font(), shownText(), textRect().width(), minimumScaleFactor_, false);
}

// Qt draws the text at the font's size; a shrunk one is drawn here over the usual panel.
void TextField::paintEvent(QPaintEvent* event) {
    const double size = displayedPointSize();
    // Text that needs no shrinking is left to Qt, as is a field being edited, which needs the
    // cursor and selection that the code below does not draw.
    if (size >= font().pointSizeF() || shownText().isEmpty()) return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // Only the frame and background are drawn by the style; calling the base paintEvent() here
    // would add the full-size text as well.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QFont shrunk = font();
    shrunk.setPointSizeF(size);
    painter.setFont(shrunk);
    painter.setPen(text().isEmpty() ? placeholderColor() : palette().color(QPalette::Text));
    const QRect room = textRect();
    // The minimum scale may still leave the text too wide, in which case it ends in an ellipsis.
    const QString shown = QFontMetricsF(shrunk).elidedText(shownText(), Qt::ElideRight, room.width());
    painter.drawText(room, int(QStyle::visualAlignment(layoutDirection(), alignment())), shown);
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    layoutSubviews();
}

void TextField::focusInEvent(QFocusEvent* event) {
    // Qt has already updated hasFocus() when a focus event arrives, so the layout pass sees the
    // new editing state.
    QLineEdit::focusInEvent(event);
    layoutSubviews();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    layoutSubviews();
}

// The constructor does no layout, so Polish and Show make sure there is a pass before the field is
// seen. The enabled and read-only changes matter because the clear button depends on both.
bool TextField::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        layoutSubviews();
        break;
    default:
        break;
    }
    return handled;
}

}  // namespace kuldar
