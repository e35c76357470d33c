/*
 * Shows a key's text, leaving upright text to QLabel and drawing turned text itself with the same
 * font, colour and centring.
 */
#include "app/program/editor/TextCanvasRibbonLabel.h"

#include <QPainter>

namespace kuldar {

TextCanvasRibbonLabel::TextCanvasRibbonLabel(const QString& text, const QFont& font, QWidget* parent) : QLabel(text, parent) {
    setFont(font);
    setAlignment(Qt::AlignCenter);
    // Characters that look like markup are shown as they are, just as drawText shows them in
    // turned text.
    setTextFormat(Qt::PlainText);
}

void TextCanvasRibbonLabel::setRotation(int degrees) {
    rotation_ = degrees;
    update();
}

void TextCanvasRibbonLabel::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

QColor TextCanvasRibbonLabel::textColor() const { return palette().color(QPalette::WindowText); }

void TextCanvasRibbonLabel::paintEvent(QPaintEvent* event) {
    if (rotation_ % 360 == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(textColor());
    const QPointF centre = QRectF(rect()).center();
    // Shifting to the centre and back makes the rotation turn about it rather than about the
    // top-left corner.
    painter.translate(centre);
    painter.rotate(rotation_);
    painter.translate(-centre);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace kuldar
