/*
 * Colours a field's placeholder and reduces the field's font for a long one. fittingPointSize()
 * does the measuring on plain values, while fitPlaceholderFont() feeds it from the field and
 * stores the result.
 */
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/TextField.h"

#include <QFontMetricsF>

namespace kuldar {

QColor TextFieldPlaceholder::defaultPlaceholderColor() { return QColor(TrovColor::quevPlaceholderText()); }

void TextFieldPlaceholder::setPlaceholder(TextField& field, const QString& text, const QColor& color) {
    field.setAttributedPlaceholder(text, color);
}

void TextFieldPlaceholder::setPlaceholderColor(TextField& field, const QColor& color) {
    if (field.placeholderText().isEmpty()) return;
    field.setAttributedPlaceholder(field.placeholderText(), color);
}

double TextFieldPlaceholder::fittingPointSize(const QString& text, const QFont& font, double room) {
    QFont sized = font;
    // A font sized in pixels reports no positive point size; it starts at the minimum and skips
    // the loop.
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : minimumPointSize;
    while (size > minimumPointSize) {
        sized.setPointSizeF(size);
        if (QFontMetricsF(sized).horizontalAdvance(text) <= room) break;
        // The last step is held at the minimum: 8.3 goes to 8, not 7.8.
        size = std::max(minimumPointSize, size - step);
    }
    return size;
}

void TextFieldPlaceholder::fitPlaceholderFont(TextField& field) {
    if (field.placeholderText().isEmpty()) return;
    QFont font = field.font();
    font.setPointSizeF(fittingPointSize(field.placeholderText(), font, field.contentsRect().width()));
    // The smaller font replaces the field's own, so a later call starts from it and does not grow
    // back.
    field.setFont(font);
}

}  // namespace kuldar
