#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace kuldar {

class TextField;

// The placeholder helpers of the forms: its colour, a placeholder in the forms' default colour,
// and a font that lets a long placeholder fit its field.
class TextFieldPlaceholder {
public:
    // The smallest size fitting goes down to: a field too narrow for any size stops there.
    static constexpr double minimumPointSize = 8;
    static constexpr double step = 0.5;

    // quevPlaceholderText.
    static QColor defaultPlaceholderColor();
    static void setPlaceholder(TextField& field, const QString& text, const QColor& color);
    // Recolours the placeholder; a field without one is left as it is.
    static void setPlaceholderColor(TextField& field, const QColor& color);
    // The size, from the font's own down in steps, at which `text` fits `room` (never below the
    // minimum).
    static double fittingPointSize(const QString& text, const QFont& font, double room);
    // Shrinks the field's font until its placeholder fits the field's text rectangle.
    static void fitPlaceholderFont(TextField& field);
};

}  // namespace kuldar
