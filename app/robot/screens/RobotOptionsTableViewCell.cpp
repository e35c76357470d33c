#include "app/robot/screens/RobotOptionsTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kuldar {

RobotOptionsTableViewCell::RobotOptionsTableViewCell(RobotManager& robotManager, QWidget* parent)
    : TableViewCell(parent), robotManager_(robotManager) {
    // The card's shadow falls from the card alone: the content lies over it, not in it.
    auto* outer = new QGridLayout(contentView());
    outer->setContentsMargins(16, 6, 16, 6);
    customBackground_ = new QWidget(contentView());
    customBackground_->setObjectName(QStringLiteral("customBackground"));
    outer->addWidget(customBackground_, 0, 0);
    auto* content = new QWidget(contentView());
    // The cards' texts take the window's style: the platform's dark text was lost on the dark card.
    NamedColorRole::follow(content, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    outer->addWidget(content, 0, 0);
    cardLayout_ = new QVBoxLayout(content);
    cardLayout_->setContentsMargins(16, 14, 16, 14);
    cardLayout_->setSpacing(10);
}

void RobotOptionsTableViewCell::performAdditionalLayoutOperations() {
    ViewQuadrilateral::makeBordered(customBackground_, 2, TrovColor::quevAzure().toQColor());
    ViewQuadrilateral::makeRounded(customBackground_, 4);
    ViewQuadrilateral::addDropShadow(customBackground_, 0.2);
}

}  // namespace kuldar
