#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace kuldar {

class Label;
class SolidButton;

// The sign-up screens' common pieces: wrapped labels and the pill buttons on the gradient.
class SignUpStyle {
public:
    static constexpr int buttonHeight = 44;

    static Label* label(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                        Qt::Alignment alignment = Qt::AlignHCenter);
    // A button of the given fill and title colour, as high as the screens' buttons; rounded to a
    // pill by roundButton once it has its height.
    static SolidButton* button(QWidget* parent, const QString& title, const QColor& fill, const QColor& titleColour);
    static void roundButton(SolidButton* button);
};

}  // namespace kuldar
