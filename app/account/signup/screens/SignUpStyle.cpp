/*
 * Builds the labels and buttons shared by the sign-up screens; each is created as a child of the
 * given parent, which owns it.
 */
#include "app/account/signup/screens/SignUpStyle.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

Label* SignUpStyle::label(QWidget* parent, const QString& text, const QFont& font, const QColor& colour, Qt::Alignment alignment) {
    auto* label = new Label(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    // The palette is a copy, so the changed colour takes effect only once it is set back.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

SolidButton* SignUpStyle::button(QWidget* parent, const QString& title, const QColor& fill, const QColor& titleColour) {
    auto* button = new SolidButton(parent);
    button->setFixedHeight(buttonHeight);
    button->setFillColor(fill);
    button->setTitleColor(titleColour);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(16));
    button->setTitle(title);
    return button;
}

// Half the height makes each end a semicircle: 44 gives 22. The radius isn't updated by a later
// resize, so call this again if the height changes.
void SignUpStyle::roundButton(SolidButton* button) { button->setCornerRadius(button->height() / 2.0); }

}  // namespace kuldar
