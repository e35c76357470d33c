// The choose-robot and available-robots screens over the real robot manager, toy box, link core
// and simulated robots, on virtual time.
#include "tests/app/robot/screens/ConnectionScreensRig.h"
#include "tests/support/Screenshot.h"

#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"

#include <QLabel>
#include <QPushButton>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class ConnectionScreens : public ConnectionScreensRig {
protected:
    // The model the user chose last, as choosing it stores it.
    void chooseLast(int robotType) {
        robot().scanForRobotsOfType(robotType);
        robot().stopScanningForRobots();
        settle();
    }
    QStringList listedNames() const {
        QStringList names;
        for (const RobotDiscoveryInfo& info : availableScreen()->listRobots()) names.append(info.name());
        return names;
    }
    static void found(const QString& name, std::int64_t rssi) {
        NotificationCenter::defaultCenter().post(RobotFoundNotification, nullptr,
                                                 {{RobotDiscoveryManager::discoveryInfoKey,
                                                   QVariant::fromValue(RobotDiscoveryInfo(name, rssi))}});
    }
};

TEST_F(ConnectionScreens, TheChooseScreenShowsNineModelsInTheirOrder) {
    client.events.clear();
    openConnection();
    QStringList pages;
    for (const RecordingAnalyticsClient::Event& event : client.events) pages.append(event.name);
    EXPECT_EQ(pages.count("Page choose robot Viewed"), 1) << pages.join(", ").toStdString();
    ChooseRobotViewController* choose = chooseScreen();
    ASSERT_TRUE(choose);
    EXPECT_EQ(top(), choose);
    EXPECT_EQ(choose->title(), "Connect To Robot");
    CollectionView* grid = choose->robotCollectionView();
    ASSERT_EQ(grid->numberOfItemsInSection(0), 9);
    QList<int> types;
    QStringList captions;
    for (int row = 0; row < 9; ++row) {
        types.append(choose->robotTypeForIndexPath({0, row}));
        captions.append(choose->robotNameForIndexPath({0, row}));
    }
    EXPECT_EQ(types, (QList<int>{RobotTypeQVX, RobotTypeKest, RobotTypeTROVPlus, RobotTypeZuno, RobotTypeRuxel,
                                 RobotTypeTX4, RobotTypeTX5D, RobotTypeM4K4, RobotTypeM4P7}));
    EXPECT_FALSE(types.contains(RobotTypeKuldar));
    EXPECT_EQ(captions.at(2), "Kuldar TROV+");
    EXPECT_EQ(captions.at(4), "Ruxel, Umbrafin");
    EXPECT_EQ(captions.at(0), "Kuldar QVX/QVX+");
    EXPECT_EQ(ChooseRobotViewController::specialNamesDictionary().value(RobotTypeKuldar), "Kuldar TROV, Kuldar 2.0");
    auto* first = cellAt<ChooseRobotConnectionCollectionViewCell>(grid, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(first->isUserInteractionEnabled());
    EXPECT_EQ(first->height(), 64);
    screenshot(*window, "choose-robot-screen");
}

// The rover chosen last, Bluetooth on: its list opens at once, and it looks for rovers.
TEST_F(ConnectionScreens, TheModelChosenLastOpensAtOnce) {
    chooseLast(RobotTypeQVX);
    const auto rover = addRobot(KDRToyTypeQVX);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    EXPECT_EQ(stack()->viewControllers().size(), 2);
    EXPECT_EQ(available->robotType(), RobotTypeQVX);
    EXPECT_EQ(available->title(), "Available Kuldar QVX/QVX+");
    EXPECT_EQ(available->loadingViewLabel()->text(), "Looking for robots...");
    EXPECT_EQ(state(), RobotState::scanning);
    EXPECT_TRUE(available->helpButton()->isVisibleTo(available));
    EXPECT_EQ(available->helpButton()->accessibleName(), "Connection Help");
    pass(2s);
    EXPECT_EQ(listedNames(), QStringList{QString::fromStdString(rover->name())});
    EXPECT_FALSE(available->loadingView()->isVisibleTo(available));
    EXPECT_TRUE(cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 0));
    screenshot(*window, "available-robots-screen");
}

// Choosing the Zuno lists the simulated Zunos after a second, strongest first; a tap connects,
// the others are disabled meanwhile, and the connected robot closes the whole stack.
TEST_F(ConnectionScreens, ChoosingAZunoListsAndConnectsIt) {
    const auto weak = addRobot(KDRToyTypeZuno);
    weak->setRssi(-72);
    const auto strong = addRobot(KDRToyTypeZuno);
    strong->setRssi(-48);
    const auto middle = addRobot(KDRToyTypeZuno);
    middle->setRssi(-60);
    openConnection();
    ChooseRobotViewController* choose = chooseScreen();
    ASSERT_TRUE(choose);
    tap(choose, choose->robotCollectionView(), 3);
    settle();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    EXPECT_EQ(available->robotType(), RobotTypeZuno);
    EXPECT_EQ(robot().robotConnectionType(), RobotTypeZuno);
    EXPECT_TRUE(listedNames().isEmpty()) << "nothing is shown in the first second";
    pass(1500ms);
    const QStringList byStrength{QString::fromStdString(strong->name()), QString::fromStdString(middle->name()),
                                 QString::fromStdString(weak->name())};
    EXPECT_EQ(listedNames(), byStrength);

    NotificationCounter heard({Notification_ChooseRobotDismissed});
    tap(available, available->robotsCollectionView(), 0);
    settle();
    EXPECT_EQ(available->connectingRobotName(), byStrength.first());
    EXPECT_TRUE(robot().isConnectingToRobot());
    auto* tapped = cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 0);
    auto* other = cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 1);
    ASSERT_TRUE(tapped && other);
    EXPECT_TRUE(tapped->isSelected());
    EXPECT_TRUE(tapped->isUserInteractionEnabled());
    EXPECT_FALSE(other->isUserInteractionEnabled());
    EXPECT_TRUE(other->overlayView()->isVisibleTo(other));
    screenshot(*window, "available-robots-connecting");

    pass(10s);
    EXPECT_TRUE(robot().isRobotConnected()) << lines(log);
    settle();
    EXPECT_FALSE(root->presentedViewController()) << "the whole stack closed";
    EXPECT_EQ(heard.counts[Notification_ChooseRobotDismissed], 1);
}

// Embedded in another screen (as the driving screen shows it), the stack leaves closing to that
// screen: a connected robot does not close what presented the embedding screen.
TEST_F(ConnectionScreens, AnEmbeddedStackLeavesClosingToItsScreen) {
    const auto zuno = addRobot(KDRToyTypeZuno);
    auto* host = new ViewController;
    root->present(host, false);
    settle();
    ViewController* embedded = Storyboard::storyboardNamed(Storyboard::connectionName).instantiateInitialViewController();
    host->addChildViewController(embedded, host);
    embedded->show();
    settle();
    robot().scanForRobotsOfType(RobotTypeZuno);
    pass(2s);
    robot().connectToRobot(QString::fromStdString(zuno->name()));
    pass(10s);
    ASSERT_TRUE(robot().isRobotConnected());
    settle();
    EXPECT_EQ(root->presentedViewController(), host);
}

// A refused connection clears the mark and enables every robot again; so the choose screen's tiles.
TEST_F(ConnectionScreens, ARefusedConnectionEnablesTheRobotsAgain) {
    const auto zuno = addRobot(KDRToyTypeZuno);
    zuno->faults().refuseConnection = true;
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    pass(2s);
    ASSERT_EQ(listedNames().size(), 1);
    tap(available, available->robotsCollectionView(), 0);
    EXPECT_TRUE(available->connectingRobotName());
    pass(40s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_FALSE(available->connectingRobotName());
    auto* cell = cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_TRUE(cell->isUserInteractionEnabled());
    ASSERT_TRUE(root->presentedViewController()) << "the stack stays";
}

// Bluetooth off: the overlay, the warning and no scan; on again: the overlay goes and the scan
// starts again.
TEST_F(ConnectionScreens, BluetoothOffAndOn) {
    const auto zuno = addRobot(KDRToyTypeZuno);
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    EXPECT_FALSE(available->noBluetoothOverlayView()->isVisibleTo(available));
    rig.core.world->setAdapterPowered(false);
    pass(1s);
    EXPECT_TRUE(available->noBluetoothOverlayView()->isVisibleTo(available));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerText(), "Bluetooth Disabled");
    EXPECT_EQ(state(), RobotState::disconnected);
    screenshot(*window, "available-robots-bluetooth-off");
    alert()->dismiss(false);
    settle();

    rig.core.world->setAdapterPowered(true);
    pass(3s);
    EXPECT_FALSE(available->noBluetoothOverlayView()->isVisibleTo(available));
    EXPECT_EQ(state(), RobotState::scanning);
    EXPECT_EQ(listedNames(), QStringList{QString::fromStdString(zuno->name())});
}

// With Bluetooth off the choose screen warns once on screen, and a tile warns instead of opening.
TEST_F(ConnectionScreens, TheChooseScreenWarnsWhileBluetoothIsOff) {
    rig.core.world->setAdapterPowered(false);
    pass(1s);
    chooseLast(RobotTypeZuno);
    openConnection();
    ASSERT_TRUE(chooseScreen());
    EXPECT_EQ(top(), chooseScreen()) << "the last model does not open without Bluetooth";
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerText(), "Bluetooth Disabled");
    alert()->dismiss(false);
    settle();
    tap(chooseScreen(), chooseScreen()->robotCollectionView(), 0);
    settle();
    EXPECT_EQ(top(), chooseScreen());
    ASSERT_TRUE(alert());
    EXPECT_EQ(chooseScreen()->selectedIndexPath(), (IndexPath{0, 0}));
}

// Without a Bluetooth adapter nothing opens a robot list that could never fill: the last model
// stays closed, and every tile says that there is no adapter and how to try the simulated robots.
TEST_F(ConnectionScreens, WithoutAnAdapterEveryTileSaysSo) {
    rig.core.world->removeAdapter();
    pass(1s);
    chooseLast(RobotTypeZuno);
    openConnection();
    ASSERT_TRUE(chooseScreen());
    EXPECT_EQ(top(), chooseScreen()) << "the last model does not open without an adapter";
    EXPECT_FALSE(alert());
    const int tiles = chooseScreen()->robotCollectionView()->numberOfItemsInSection(0);
    ASSERT_GT(tiles, 1);
    for (const int tile : {0, tiles - 1}) {
        SCOPED_TRACE(tile);
        tap(chooseScreen(), chooseScreen()->robotCollectionView(), tile);
        settle();
        EXPECT_EQ(top(), chooseScreen());
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->headerText(), "No Bluetooth Adapter");
        EXPECT_TRUE(alert()->bodyText().contains("--simulated-robots"));
        alert()->dismiss(false);
        settle();
    }
}

// Sightings within the first second are gathered (a robot seen twice once, smoothed), then
// sorted; later ones are added at the end unsorted.
TEST_F(ConnectionScreens, TheFirstSecondIsGatheredThenSorted) {
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    found("ZU-A", -70);
    found("ZU-B", -50);
    found("ZU-A", -60);  // -70 * 0.9 + -60 * 0.1 = -69
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_TRUE(available->loadingView()->isVisibleTo(available));
    pass(1s);
    EXPECT_EQ(listedNames(), (QStringList{"ZU-B", "ZU-A"}));
    EXPECT_EQ(available->listRobots().at(1).rssi(), -69);
    EXPECT_FALSE(available->loadingView()->isVisibleTo(available));
    found("ZU-C", -40);
    EXPECT_EQ(listedNames(), (QStringList{"ZU-B", "ZU-A", "ZU-C"}));
    EXPECT_TRUE(cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 2));
    // A known robot's cell shows the signal of the sighting itself.
    found("ZU-B", -75);
    auto* cell = cellAt<AvailableRobotCollectionViewCell>(available->robotsCollectionView(), 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->signalImageName(), "signal_0");
}

TEST_F(ConnectionScreens, NothingInTheFirstSecondKeepsTheLoadingViewUntilARobotComes) {
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    pass(3s);
    EXPECT_TRUE(available->loadingView()->isVisibleTo(available));
    found("ZU-A", -60);
    EXPECT_EQ(listedNames(), QStringList{"ZU-A"});
    EXPECT_FALSE(available->loadingView()->isVisibleTo(available));
}

// A failed firmware update goes back to looking, with the old list and a new gathering second.
TEST_F(ConnectionScreens, AFailedFirmwareUpdateLooksAgain) {
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    found("ZU-A", -60);
    pass(1s);
    tap(available, available->robotsCollectionView(), 0);
    NotificationCenter::defaultCenter().post(RobotManagerFirmwareUpdateFailedNotification);
    EXPECT_TRUE(available->connectingRobotName()) << "handled on a later turn of the main queue";
    rig.core.queue.runUntilIdle();
    EXPECT_FALSE(available->connectingRobotName());
    EXPECT_EQ(available->loadingViewLabel()->text(), "Looking for robots...");
    EXPECT_TRUE(available->isSearchTimerRunning());
    EXPECT_EQ(listedNames(), QStringList{"ZU-A"});
}

// The help keeps the scan going behind it; coming back and leaving stops it.
TEST_F(ConnectionScreens, HelpKeepsScanningBehindIt) {
    chooseLast(RobotTypeZuno);
    openConnection();
    AvailableRobotsViewController* available = availableScreen();
    ASSERT_TRUE(available);
    available->helpTapped();
    settle();
    EXPECT_EQ(top()->sceneIdentifier(), "ConnectRobot");
    EXPECT_EQ(state(), RobotState::scanning);
    stack()->popViewController(false);
    settle();
    EXPECT_EQ(top(), available);
    stack()->popViewController(false);
    settle();
    EXPECT_EQ(state(), RobotState::disconnected);
}

// A tap on the dimming while robots are listed stops the scan and closes the stack.
TEST_F(ConnectionScreens, TheDimmingClosesTheStackAndStopsScanning) {
    chooseLast(RobotTypeZuno);
    auto* connection = openConnection();
    ASSERT_TRUE(connection && availableScreen());
    ASSERT_TRUE(connection->dismissCallback());
    connection->dimmingTapped();
    settle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(state(), RobotState::disconnected);
}

TEST_F(ConnectionScreens, TheCloseButtonPostsTheDismissalFirst) {
    openConnection();
    ASSERT_TRUE(chooseScreen());
    NotificationCounter heard({Notification_ChooseRobotDismissed});
    EXPECT_EQ(chooseScreen()->navigationItem()->rightItems().size(), 1);
    chooseScreen()->dismissPressed();
    EXPECT_EQ(heard.counts[Notification_ChooseRobotDismissed], 1);
    settle();
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
