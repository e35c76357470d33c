/*
 * Makes the find-my-robot widgets already styled and owned by the parent passed in. Text and
 * titles are left empty for the caller to set, who may also replace the object name or raise the
 * minimum width afterwards.
 */
#include "app/robot/screens/FindRobotStyle.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>

namespace kuldar {

QLabel* FindRobotStyle::makeMessageLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("messageLabel"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(TrovFont::regularTrovFontOfSize(16));
    return label;
}

Button* FindRobotStyle::makePillButton(QWidget* parent, bool filled) {
    auto* button = new Button(parent);
    button->setFixedHeight(buttonHeight);
    button->setMinimumWidth(buttonMinimumWidth);
    button->setTitleFont(TrovFont::boldTrovFontOfSize(15));
    const QColor blue = TrovColor::quevBlue();
    if (filled) {
        ViewQuadrilateral::setBackgroundColor(button, blue);
        button->setTitleColor(QColor(Qt::white));
    } else {
        ViewQuadrilateral::makeBordered(button, 2, blue);
        button->setTitleColor(blue);
    }
    // Half of the fixed height: 40 / 2.0 gives a radius of 20, so both ends become half circles. A
    // height changed after this call needs a new radius.
    ViewQuadrilateral::makeRounded(button, buttonHeight / 2.0);
    return button;
}

}  // namespace kuldar
