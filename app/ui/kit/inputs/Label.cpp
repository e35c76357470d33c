/*
 * Paints a label whose one-line text may be drawn smaller than its font. paintEvent gets the size
 * from displayedPointSize, which has LabelTrovNative measure the text, and draws by itself only
 * when that size is below the font's; otherwise QLabel paints. The size is not stored, so the
 * setters need only ask for a repaint.
 */
#include "app/ui/kit/inputs/Label.h"

#include "app/ui/kit/inputs/LabelTrovNative.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kuldar {

Label::Label(QWidget* parent) : QLabel(parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    update();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    update();
}

// Only plain one-line texts shrink; rich or wrapping text is QLabel's own.
bool Label::shrinks() const {
    return adjustsFontSizeToFitWidth_ && !wordWrap() && !text().isEmpty() && !text().contains(QLatin1Char('\n')) &&
           textFormat() != Qt::RichText && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
}

// Measuring and drawing share this rectangle; with different ones a text found to fit could still
// be cut.
QRect Label::textRoom() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

double Label::displayedPointSize() const {
    if (!shrinks()) return font().pointSizeF();
    return LabelTrovNative::singleLineFontSize(font(), text(), textRoom().width(), minimumScaleFactor_, false);
}

void Label::paintEvent(QPaintEvent* event) {
    const double size = displayedPointSize();
    if (!shrinks() || size >= font().pointSizeF()) return QLabel::paintEvent(event);
    QPainter painter(this);
    QFont shrunk = font();
    shrunk.setPointSizeF(size);
    painter.setFont(shrunk);
    const QRect room = textRoom();
    // At the least size allowed the text can still be too wide, and then it ends in an ellipsis.
    const QString shown = QFontMetricsF(shrunk).elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace kuldar
