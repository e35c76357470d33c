/*
 * Builds the add button and positions it, with both steps relying on the same fixed size.
 */
#include "app/programs/screens/ProgramsAddButton.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

SolidButton* ProgramsAddButton::make(QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setObjectName(QStringLiteral("addNewButton"));
    button->setTitle(QStringLiteral("+"));
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(30));
    button->setTitleColor(QColor(Qt::white));
    button->setFillColor(QColor(TrovColor::quevBlue()));
    // Half of 56 is 28, which turns the square into a circle.
    button->setCornerRadius(size / 2.0);
    button->setFixedSize(size, size);
    return button;
}

void ProgramsAddButton::place(QWidget* button, const QRect& bounds) {
    if (!button) return;
    // QRect::right() is left + width - 1, hence the + 1. For bounds 0,0 400x600 the button lands
    // at 324,524. Bounds are in the coordinates of the button's parent.
    button->move(bounds.right() + 1 - margin - size, bounds.bottom() + 1 - margin - size);
}

}  // namespace kuldar
