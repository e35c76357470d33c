/*
 * Stacks the sentence, an empty content column and the pause button, with a stretch that keeps the
 * button at the bottom, and turns a click on it into a flip of the pause flag.
 */
#include "app/robot/screens/FindRobotSubView.h"

#include "app/platform/StringTable.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

FindRobotSubView::FindRobotSubView(RobotManager& robotManager, QWidget* parent)
    : QWidget(parent), robotManager_(robotManager) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    messageLabel_ = FindRobotStyle::makeMessageLabel(this);
    layout->addWidget(messageLabel_);
    contentLayout_ = new QVBoxLayout;
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(contentLayout_);
    layout->addStretch();
    pauseButton_ = FindRobotStyle::makePillButton(this, false);
    pauseButton_->setObjectName(QStringLiteral("pauseButton"));
    pauseButton_->setTitle(localized(QStringLiteral("Pause")));
    layout->addWidget(pauseButton_, 0, Qt::AlignHCenter);
    // The call is virtual, so a click reaches a panel's own override, which has to call this
    // class's version for the flag and the title to change.
    connect(pauseButton_, &Button::clicked, this, [this] { togglePause(); });
}

// Calling setIsPause() alone also halts the robot steps, but leaves the button's title as it was.
bool FindRobotSubView::isHalted() const { return isPause_ || !robotManager_.isRobotConnected(); }

void FindRobotSubView::togglePause() {
    isPause_ = !isPause_;
    pauseButton_->setTitle(isPause_ ? localized(QStringLiteral("Continue")) : localized(QStringLiteral("Pause")));
}

}  // namespace kuldar
