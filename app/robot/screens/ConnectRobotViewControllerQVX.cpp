/*
 * Builds the rover's help screen out of the base screen's column: the constructor moves that
 * column into a scroll area, inserts four numbered rows below the top picture and then selects the
 * rover's robot type. The rows start without text, and viewDidLoad() fills them in after the base
 * class has done its own work. Widgets are owned through Qt's parent tree, so the label members
 * only refer to them.
 */
#include "app/robot/screens/ConnectRobotViewControllerQVX.h"

#include "app/platform/StringTable.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/ConnectionScreenLook.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kuldar {

namespace {
constexpr int badgeSide = 28;
}  // namespace

// The base's column goes into a scroll area, which keeps its content as large as the column
// asks before every layout pass; the steps go in after the top picture.
ConnectRobotViewControllerQVX::ConnectRobotViewControllerQVX(QWidget* parent)
    : ConnectRobotViewController(parent), scrollView_(new QScrollArea(this)) {
    // This is the class's own sceneIdentifier, which hides the base's constant of the same name.
    setObjectName(sceneIdentifier);
    scrollView_->setObjectName(QStringLiteral("scrollView"));
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setWidgetResizable(true);
    scrollView_->viewport()->setAutoFillBackground(false);
    // setWidget() makes the scroll area the column's owner, so the column first leaves the
    // screen's layout, and the scroll area then takes its place there.
    layout()->removeWidget(scrollContentView());
    scrollView_->setWidget(scrollContentView());
    // Must follow setWidget(), which turns the column's background filling on.
    scrollContentView()->setAutoFillBackground(false);
    layout()->addWidget(scrollView_);
    checkBatteryLabel_ = addStep(1);
    chargeLabel_ = addStep(2);
    turnOnLabel_ = addStep(3);
    readyLabel_ = addStep(4);
    setupWithRobotType(RobotTypeQVX);
}

// A numbered badge and the step's text, placed after the top picture and those before it.
QLabel* ConnectRobotViewControllerQVX::addStep(int number) {
    auto* row = new QWidget(scrollContentView());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* badge = new QLabel(QString::number(number), row);
    badge->setFixedSize(badgeSide, badgeSide);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(TrovFont::boldTrovFontOfSize(15));
    // A corner radius of half the side, 28 / 2 = 14, makes the square badge a circle.
    badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: %2px; }")
                             .arg(TrovColor::quevBlue().toQColor().name())
                             .arg(badgeSide / 2));
    QLabel* text = ConnectionScreenLook::makeLabel(row, TrovFont::regularTrovFontOfSize(16), Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(badge, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    // Steps must be added in ascending order: with the top picture at index 1, step 1 goes to
    // index 2 and step 2 to index 3.
    const int afterTopImage = contentColumn()->indexOf(static_cast<QWidget*>(topImage())) + number;
    contentColumn()->insertWidget(afterTopImage, row);
    return text;
}

void ConnectRobotViewControllerQVX::viewDidLoad() {
    ConnectRobotViewController::viewDidLoad();
    checkBatteryLabel_->setText(
        localized(QStringLiteral("Press the button on Kuldar QVX/QVX+'s battery to check the battery level.")));
    chargeLabel_->setText(
        localized(QStringLiteral("Remove the battery and charge it with a USB cable if the battery level is low.")));
    turnOnLabel_->setText(
        localized(QStringLiteral("Tap the power button on the right side of Kuldar QVX/QVX+ to turn it on.")));
    readyLabel_->setText(localized(QStringLiteral("Bring Kuldar QVX/QVX+ close to the computer and connect.")));
}

}  // namespace kuldar
