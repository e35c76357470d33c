// The robot options sheet over a simulated robot: its rows and texts by model, the battery, the
// closing rules, the firmware row's lines, copy and updates, deep sleep, the droids' volume and
// Find My Robot.
#include "tests/app/robot/screens/FindRobotRig.h"
#include "tests/support/Screenshot.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UINavigationController.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/screens/RobotOptionsDeepSleepTableViewCell.h"
#include "app/robot/screens/RobotOptionsM4VolumeTableViewCell.h"
#include "app/robot/screens/RobotOptionsNavigationController.h"
#include "app/robot/screens/RobotOptionsTableViewController.h"
#include "app/robot/screens/RobotOptionsUpdateRobotVersionInfoTableViewCell.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class RobotOptions : public FindRobotRig {
protected:
    // The sheet's stack opened from the root screen as the main screen's segue opens it.
    RobotOptionsTableViewController* open(bool virtualEnv = false) {
        auto* stack = SceneRegistry::shared().instantiateAs<RobotOptionsNavigationController>(
            RobotOptionsScenes::storyboard, RobotOptionsScenes::robotOptionsNavigationScene);
        EXPECT_TRUE(stack);
        sheet = stack->sheet();
        sheet->setVirtualEnv(virtualEnv);
        root->present(stack, false);
        settle();
        return sheet;
    }
    template <class Cell>
    Cell* row(int index) {
        return qobject_cast<Cell*>(sheet->tableView()->cellForRowAtIndexPath({0, index}));
    }
    bool isOpen() const { return root->presentedViewController() != nullptr; }
    // The popups laid over the window, topmost last.
    QList<PopupViewControllerAnimation*> popups() const {
        QList<PopupViewControllerAnimation*> shown;
        for (auto* popup : window->findChildren<PopupViewControllerAnimation*>())
            if (popup->isVisible()) shown.append(popup);
        return shown;
    }
    GenericAlertViewController* alert() const {
        ViewController* top = root;
        while (top->presentedViewController()) top = top->presentedViewController();
        return qobject_cast<GenericAlertViewController*>(top);
    }

    QPointer<RobotOptionsTableViewController> sheet;
};

}  // namespace

// Rows by model: three, the volume row fourth for the two droids; Find My Robot hidden for the
// TX-4, TX-5D, M4-K4 and M4-P7 only.
TEST_F(RobotOptions, RowsAndTheFindButtonByModel) {
    const std::vector<std::tuple<int, int, bool>> table{
        {RobotTypeKuldar, 3, true}, {RobotTypeRuxel, 3, true}, {RobotTypeTX4, 3, false},  {RobotTypeTROVPlus, 3, true},
        {RobotTypeTX5D, 3, false},  {RobotTypeM4K4, 4, false}, {RobotTypeM4P7, 4, false}, {RobotTypeZuno, 3, true},
        {RobotTypeKest, 3, true},   {RobotTypeQVX, 3, true}};
    for (const auto& [type, rows, findShown] : table) {
        robot().setRobotType(type);
        open();
        EXPECT_EQ(sheet->tableView()->numberOfRowsInSection(0), rows) << type;
        EXPECT_EQ(sheet->isM4Robot(), rows == 4) << type;
        EXPECT_EQ(!row<RobotOptionsDisconnectionTableViewCell>(0)->findRobotButton()->isHidden(), findShown) << type;
        EXPECT_TRUE(row<RobotOptionsDeepSleepTableViewCell>(1));
        EXPECT_TRUE(row<RobotOptionsUpdateRobotVersionInfoTableViewCell>(2));
        if (rows == 4) {
            EXPECT_TRUE(row<RobotOptionsM4VolumeTableViewCell>(3));
        }
        root->dismiss(false);
        settle();
    }
}

// The connected robot's row: name, picture for the style, battery images; the sheet's title; a
// battery notice without a number changes nothing; any change of robot closes the sheet.
TEST_F(RobotOptions, TheRobotRowAndItsBatteryUntilTheRobotChanges) {
    const auto zuno = readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    open();
    wait(1s);
    EXPECT_EQ(sheet->title(), "Connection");
    EXPECT_EQ(sheet->navigationController()->navigationBar()->appearance().backgroundColor,
              QColor(TrovColor::quevStudentLightBlue()))
        << "the standard bar of every sheet";
    auto* robotRow = row<RobotOptionsDisconnectionTableViewCell>(0);
    EXPECT_EQ(robotRow->robotNameLabel()->text(), QString::fromStdString(zuno->name()));
    EXPECT_EQ(robotRow->robotIconName(), "zunoBlack");
    EXPECT_EQ(robotRow->findRobotButton()->currentTitle(), "Find My Robot");
    EXPECT_EQ(robotRow->batteryIconName(), "icon-battery-battery-level-5") << "asked for on appearing";
    screenshot(*window, "robot-options-zuno");

    const std::vector<std::pair<QVariant, QString>> notices{
        {0, "icon-battery-battery-level-charging"}, {3, "icon-battery-battery-level-3"},
        {QStringLiteral("low"), "icon-battery-battery-level-3"}, {QVariant(), "icon-battery-battery-level-3"}};
    for (const auto& [level, image] : notices) {
        QVariantMap info;
        if (level.isValid()) info.insert(RobotManager::batteryLevelKey, level);
        NotificationCenter::defaultCenter().post(RobotManagerRobotBatteryUpdateNotification, nullptr, info);
        EXPECT_EQ(robotRow->batteryIconName(), image) << level.toString().toStdString();
    }
    EXPECT_FALSE(robotRow->batteryIcon()->image().isNull());
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    settle();
    EXPECT_FALSE(isOpen());
}

// The lines of the details the robot gives, none left empty between them.
TEST(RobotOptionsVersionLines, OnlyTheDetailsTheRobotGives) {
    using Cell = RobotOptionsUpdateRobotVersionInfoTableViewCell;
    EXPECT_EQ(Cell::robotInformation("1.2.3", "", std::nullopt, 0, std::nullopt), "Current firmware version: 1.2.3");
    EXPECT_EQ(Cell::robotInformation("1.2.3", "", QStringLiteral("A1-B2"), 3, std::nullopt),
              "Current firmware version: 1.2.3\nMAC Address: A1-B2\nBoard Revision: 3");
    EXPECT_EQ(Cell::robotInformation("1.2.3", "4.5.6", QStringLiteral("A1-B2"), 7, QStringLiteral("2020/1/2")),
              "Current firmware version: 1.2.3, 4.5.6\nMAC Address: A1-B2\nManufacturing Date: 2020/1/2\n"
              "Board Revision: 7");
    EXPECT_EQ(Cell::robotInformation("", "", std::nullopt, -1, QStringLiteral("2021/3/4")),
              "Current firmware version: \nManufacturing Date: 2021/3/4");
}

// A long press copies the four lines and says so; the optional update shows only when there is
// one, and on the tablet the label then leaves room for it.
// The cards' texts follow the window's style, light text on the dark cards.
TEST_F(RobotOptions, TheCardsTextsFollowTheWindowsStyle) {
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    open();
    const auto texts = [&] {
        return QList<QColor>{row<RobotOptionsDisconnectionTableViewCell>(0)->robotNameLabel()->palette().color(QPalette::WindowText),
                             row<RobotOptionsUpdateRobotVersionInfoTableViewCell>(2)->firmwareVersionLabel()->palette().color(
                                 QPalette::WindowText)};
    };
    EXPECT_EQ(texts(), QList<QColor>({QColor("#333333"), QColor("#333333")}));
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    EXPECT_EQ(texts(), QList<QColor>({QColor("#F5F5F5"), QColor("#F5F5F5")}));
    screenshot(*window, "robot-options-dark");
}

TEST_F(RobotOptions, TheFirmwareRowCopiesAndOffersTheOptionalUpdate) {
    readyRobot(KDRToyTypeKest, RobotTypeKest);
    open();
    auto* firmware = row<RobotOptionsUpdateRobotVersionInfoTableViewCell>(2);
    const QString lines = firmware->firmwareVersionLabel()->text();
    EXPECT_TRUE(lines.startsWith("Current firmware version: ")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("\nBoard Revision: ")) << lines.toStdString();
    EXPECT_FALSE(lines.contains("\n\n")) << "no empty line between the robot's details";
    EXPECT_TRUE(firmware->updateFirmwareButtonView()->isHidden());
    EXPECT_TRUE(firmware->optionalUpdateFirmwareButtonView()->isHidden());
    EXPECT_TRUE(firmware->buttonsContainerView()->isHidden());
    EXPECT_FALSE(firmware->isFirmwareVersionLabelWidthConstraintActive());

    firmware->longPress().touchesBegan(QPointF(5, 5));
    wait(600ms);
    firmware->longPress().touchesEnded(QPointF(5, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);
    ASSERT_TRUE(Toast::activeToast(window.get()));
    EXPECT_EQ(Toast::activeToast(window.get())->message(), "Robot Information Copied");

    robot().setHasOptionalFirmwareUpdate(true);
    firmware->configureWithMainVersion("1.0.0", "", std::nullopt, 0, std::nullopt);
    EXPECT_FALSE(firmware->optionalUpdateFirmwareButtonView()->isHidden());
    EXPECT_FALSE(firmware->buttonsContainerView()->isHidden());
    EXPECT_TRUE(firmware->isFirmwareVersionLabelWidthConstraintActive());
    screenshot(*window, "robot-options-optional-update");
}

// The optional update's popup, then the confirmation, whose Update hands the robot to the
// firmware update and closes the sheet.
TEST_F(RobotOptions, TheOptionalUpdateIsConfirmedTwice) {
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    robot().setHasOptionalFirmwareUpdate(true);
    open();
    row<RobotOptionsUpdateRobotVersionInfoTableViewCell>(2)->optionalFirmwareUpdateButton()->click();
    settle();
    ASSERT_EQ(popups().size(), 1);
    EXPECT_EQ(popups().last()->animationTitleLabel()->text(), "Optional Firmware Update");
    EXPECT_TRUE(popups().last()->animationDetailTextView()->toPlainText().startsWith(
        "Your robot is eligable for an optional firmware update."));
    screenshot(*window, "robot-options-optional-popup");
    popups().last()->buttons().last()->action()();
    settle();
    ASSERT_FALSE(popups().isEmpty());
    PopupViewControllerAnimation* confirmation = popups().last();
    EXPECT_EQ(confirmation->animationTitleLabel()->text(), "Update Confirmation");
    EXPECT_TRUE(isOpen());
    confirmation->buttons().last()->action()();
    settle();
    EXPECT_TRUE(robot().isUpdatingFirmware() || state() != RobotState::ready) << "handed to the update";
    EXPECT_FALSE(isOpen());
}

// Turning the robot off asks first; the answer puts it to sleep and closes the sheet.
TEST_F(RobotOptions, DeepSleepAsksFirst) {
    const auto zuno = readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    open();
    row<RobotOptionsDeepSleepTableViewCell>(1)->deepSleepButton()->click();
    settle();
    GenericAlertViewController* asking = alert();
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->headerLabel()->text(), "Turn Off Your Robot?");
    EXPECT_EQ(asking->bodyLabel()->text(),
              "It will not be discoverable by the app, but can easily be awakened by placing it in the cradle, or "
              "plugging it into a power source.");
    EXPECT_EQ(asking->primaryButton()->currentTitle(), "Turn Off Robot");
    screenshot(*window, "robot-options-deep-sleep");
    const std::size_t before = mark(*zuno);
    asking->primaryButtonTapped();
    wait(1s);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(commands(*zuno, 0x13, 0, before).empty()) << "told to go into deep sleep";
}

// The droids' volume: titled by the model, showing the user's volume; a move sends it cut to a
// whole number.
TEST_F(RobotOptions, TheDroidsVolume) {
    robot().setRobotType(RobotTypeM4K4);
    robot().accountSettings()->setRobotVolume(120);
    open();
    auto* volume = row<RobotOptionsM4VolumeTableViewCell>(3);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->title()->text(), "M4-K4 Volume");
    EXPECT_EQ(volume->volumeSlider()->value(), 120);
    volume->sliderValueChanged(57.9);
    EXPECT_EQ(robot().pendingRobotVolume(), 57);
}

// Find My Robot: the analytics event, then the popup popped out over the sheet; Disconnect lets
// the robot go and closes the sheet.
TEST_F(RobotOptions, FindMyRobotAndDisconnect) {
    readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    open();
    client.events.clear();
    row<RobotOptionsDisconnectionTableViewCell>(0)->findRobotButton()->click();
    settle();
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events.front().name, "find my robot popup");
    EXPECT_EQ(client.events.front().properties.value("source"), "connected robot screen");
    ViewController* top = root;
    while (top->presentedViewController()) top = top->presentedViewController();
    auto* popup = qobject_cast<PopupFindMyRobotViewController*>(top);
    ASSERT_TRUE(popup);
    screenshot(*window, "robot-options-find-my-robot");
    popup->tappedAtCloseButton();
    settle();
    EXPECT_TRUE(isOpen());
    row<RobotOptionsDisconnectionTableViewCell>(0)->disconnectButton()->click();
    wait(3s);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(robot().isRobotConnected());
}

// Closing goes back to the canvas over a virtual robot's program, otherwise out of it.
TEST_F(RobotOptions, TheUnwindFollowsVirtualEnv) {
    QStringList unwound;
    root->addUnwindAction(RobotOptionsScenes::unwindToCanvasAction, [&](Segue&) { unwound.append("canvas"); });
    root->addUnwindAction(RobotOptionsScenes::unwindAndExitAction, [&](Segue&) { unwound.append("exit"); });
    for (const bool virtualEnv : {true, false}) {
        open(virtualEnv);
        sheet->dismissToDashboard();
        settle();
        EXPECT_FALSE(isOpen());
    }
    EXPECT_EQ(unwound, (QStringList{"canvas", "exit"}));
}

// The bar's close button takes only the sheet away, whatever opened it: no unwind out of the
// canvas, and the robot stays connected.
TEST_F(RobotOptions, TheCloseButtonClosesOnlyTheSheet) {
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    QStringList unwound;
    root->addUnwindAction(RobotOptionsScenes::unwindToCanvasAction, [&](Segue&) { unwound.append("canvas"); });
    root->addUnwindAction(RobotOptionsScenes::unwindAndExitAction, [&](Segue&) { unwound.append("exit"); });
    for (const bool virtualEnv : {true, false}) {
        open(virtualEnv);
        ASSERT_EQ(sheet->navigationItem()->rightItems(), QList<BarButtonItem*>{sheet->closeButton()});
        sheet->closeButton()->trigger();
        settle();
        EXPECT_FALSE(isOpen()) << virtualEnv;
    }
    EXPECT_TRUE(unwound.isEmpty());
    EXPECT_TRUE(robot().isRobotConnected());
}

// The main screen's segue "robotOptions" opens the sheet's card stack.
TEST_F(RobotOptions, TheMainScreensSegueOpensTheSheet) {
    SceneRegistry::shared().registerScene(RobotOptionsScenes::storyboard, RobotOptionsScenes::mainScene,
                                          [] { return new ViewController; });
    ViewController* main = SceneRegistry::shared().instantiate(RobotOptionsScenes::storyboard, RobotOptionsScenes::mainScene);
    window->setRootViewController(main);
    settle();
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    ASSERT_TRUE(main->performSegue(RobotOptionsScenes::robotOptionsSegue));
    settle();
    auto* stack = qobject_cast<RobotOptionsNavigationController*>(main->presentedViewController());
    ASSERT_TRUE(stack);
    EXPECT_TRUE(stack->sheet());
    stack->sheet()->dismissToDashboard();
    settle();
    EXPECT_FALSE(main->presentedViewController()) << "no screen below takes an unwind: the sheet goes";
}

// The sheet closing under the popup it popped out (its robot changed, say) takes the popup along,
// and the robot stops spinning.
TEST_F(RobotOptions, ClosingTheSheetUnderThePopupStopsTheRobot) {
    const auto qvx = readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    open();
    sheet->didTapAtFindRobotButton();
    settle();
    ViewController* top = root;
    while (top->presentedViewController()) top = top->presentedViewController();
    QPointer<PopupFindMyRobotViewController> popup = qobject_cast<PopupFindMyRobotViewController*>(top);
    ASSERT_TRUE(popup);
    popup->toggleFindMode();
    wait(300ms);
    sheet->dismissToDashboard();
    wait(1s);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(popup);
    const std::size_t at = mark(*qvx);
    wait(400ms);
    EXPECT_TRUE(commands(*qvx, drive, tank, at).empty()) << "the robot no longer spins";
    EXPECT_EQ(commands(*qvx, drive, tank).back().data, (std::vector<uint8_t>{0, 0}));
}
