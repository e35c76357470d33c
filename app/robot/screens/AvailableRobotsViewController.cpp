/*
 * Looks for robots of one model, lists those found and connects to the one the user picks. The
 * manager does the scanning and connecting, and its news comes back as notifications. Finds gather
 * in foundRobots_, while listRobots_ is the copy that the collection view's cells and taps read.
 * robotFound updates that copy as robots are heard, and sortAndReloadRobotsArray puts it in order
 * of signal strength. connectingRobotName_ marks the tile of the robot being connected to, and is
 * cleared when the connection or a firmware update fails.
 */
#include "app/robot/screens/AvailableRobotsViewController.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/Segue.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/AvailableRobotCollectionViewCell.h"
#include "app/robot/screens/ChooseRobotLayout.h"
#include "app/robot/screens/ConnectRobotViewController.h"
#include "app/robot/screens/ConnectionNavigationController.h"
#include "app/robot/screens/ConnectionScreenLook.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kuldar {

AvailableRobotsViewController::AvailableRobotsViewController(RobotManager& manager, QWidget* parent)
    : AppViewController(parent), manager_(manager) {
    setObjectName(sceneIdentifier);
    buildLayout();
}

void AvailableRobotsViewController::buildLayout() {
    auto* column = new QVBoxLayout(this);
    constexpr int margin = ChooseRobotLayout::margin;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    classicConnectionHelpView_ = ConnectionScreenLook::makeLabel(
        this, TrovFont::regularTrovFontOfSize(15));
    // makeLabel has just filled this member with a QLabel, so the static_cast to the narrower type
    // holds.
    static_cast<QLabel*>(classicConnectionHelpView_.data())
        ->setText(localized(QStringLiteral("Pair your Kuldar with this computer in the system's Bluetooth settings "
                                           "first; it then appears here.")));
    classicConnectionHelpView_->setObjectName(QStringLiteral("classicConnectionHelpView"));
    column->addWidget(classicConnectionHelpView_);
    loadingView_ = buildLoadingView();
    column->addWidget(loadingView_);
    robotsCollectionView_ = new CollectionView(this);
    robotsCollectionView_->setObjectName(QStringLiteral("robotsCollectionView"));
    robotsCollectionView_->registerClass<AvailableRobotCollectionViewCell>(AvailableRobotCollectionViewCell::reuseIdentifier);
    // The list alone has a stretch factor, so it takes the spare height while the other views keep
    // to what they need.
    column->addWidget(robotsCollectionView_, 1);
    helpButton_ = new QPushButton(localized(QStringLiteral("Need Help?")), this);
    helpButton_->setObjectName(QStringLiteral("helpButton"));
    helpButton_->setFlat(true);
    helpButton_->setCursor(Qt::PointingHandCursor);
    helpButton_->setFont(TrovFont::mediumTrovFontOfSize(16));
    helpButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                                   .arg(TrovColor::quevBlue().toQColor().name()));
    connect(helpButton_, &QPushButton::clicked, this, [this] { helpTapped(); });
    column->addWidget(helpButton_, 0, Qt::AlignHCenter);
    // The overlay is kept out of the column because it has to cover the whole screen; placeOverlay
    // gives it its size.
    noBluetoothOverlayView_ = buildNoBluetoothOverlay();
    ConnectionScreenLook::applyBackground(this);
}

QWidget* AvailableRobotsViewController::buildLoadingView() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("loadingView"));
    loadingViewStackView_ = new QBoxLayout(QBoxLayout::TopToBottom, view);
    loadingViewStackView_->setSpacing(12);
    spinner_ = new ActivityIndicatorView(view);
    spinner_->setColor(TrovColor::quevBlue().toQColor());
    loadingViewLabel_ = ConnectionScreenLook::makeLabel(view, TrovFont::regularTrovFontOfSize(17));
    loadingViewLabel_->setObjectName(QStringLiteral("loadingViewLabel"));
    loadingViewStackView_->addWidget(spinner_, 0, Qt::AlignHCenter);
    loadingViewStackView_->addWidget(loadingViewLabel_);
    return view;
}

// The desktop's windows are regular both ways, so the loading view's stack stays vertical.
QWidget* AvailableRobotsViewController::buildNoBluetoothOverlay() {
    auto* overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("noBluetoothOverlayView"));
    ConnectionScreenLook::applyBackground(overlay);
    auto* column = new QVBoxLayout(overlay);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    QLabel* title = ConnectionScreenLook::makeLabel(overlay, TrovFont::boldTitleTrovFontOfSize(22));
    title->setText(localized(QStringLiteral("Bluetooth is Off")));
    QLabel* message = ConnectionScreenLook::makeLabel(overlay, TrovFont::regularTrovFontOfSize(17));
    message->setText(localized(QStringLiteral("Please turn on Bluetooth to connect to a robot.")));
    column->addWidget(title);
    column->addWidget(message);
    column->addStretch(1);
    // Hidden until viewWillAppear or bluetoothStateChanged finds Bluetooth off.
    overlay->hide();
    return overlay;
}

void AvailableRobotsViewController::setRobotType(int robotType) {
    // Has to be set before the view loads, because viewDidLoad takes the title, the scan and the
    // help button from it.
    robotType_ = robotType;
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    // The row is copied. A type without a row leaves the dictionary empty, which gives an empty
    // model name and image name.
    robotDictionary_ = row ? std::optional<RobotTypeDictionary>(*row) : std::nullopt;
}

QString AvailableRobotsViewController::modelName() const { return robotDictionary_ ? robotDictionary_->name() : QString(); }

std::optional<QString> AvailableRobotsViewController::helpSegueForType(int robotType) {
    if (robotType == RobotTypeKuldar) return QStringLiteral("kuldarConnect");
    if (robotType == RobotTypeRuxel) return QStringLiteral("ruxelConnect");
    // This is a range test, so it relies on the numeric order of the type constants: a type
    // numbered between TX4 and Kest gets the same help.
    if (robotType >= RobotTypeTX4 && robotType <= RobotTypeKest) return QStringLiteral("trovConnect");
    if (robotType == RobotTypeQVX) return QStringLiteral("qvxConnect");
    // No segue means that viewDidLoad hides the help button and helpTapped does nothing.
    return std::nullopt;
}

void AvailableRobotsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    foundRobots_.clear();
    // The observers are in place before the scan starts further down, so that the first robots
    // found are not missed.
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(RobotFoundNotification, this, [this](const Notification& found) {
        const QVariant info = found.userInfo.value(RobotDiscoveryManager::discoveryInfoKey);
        // A notification that carries no RobotDiscoveryInfo under this key is ignored.
        if (info.canConvert<RobotDiscoveryInfo>()) robotFound(info.value<RobotDiscoveryInfo>());
    });
    center.addObserver(RobotConnectionFailedNotification, this, [this](const Notification&) { connectionFailed(); });
    center.addObserver(RobotManagerFirmwareUpdateFailedNotification, this, [this](const Notification&) {
        // The failure is handled in a later turn of the main queue, when the screen may already be
        // gone, hence the guarded pointer.
        QPointer<AvailableRobotsViewController> self(this);
        MainQueue::shared().post([self] {
            if (self) self->firmwareUpdateFailed();
        });
    });
    center.addObserver(BluetoothStateChangedNotification, this, [this](const Notification&) { bluetoothStateChanged(); });
    robotsCollectionView_->setDataSource(this);
    robotsCollectionView_->setDelegate(this);

    setTitle(robotType_ == RobotTypeKuldar ? localized(QStringLiteral("Finding Kuldars"))
                                           : localizedFormat(QStringLiteral("Available %@"), {modelName()}));
    // With a connection already under way the label names the model and no scan is started. When
    // neither branch applies the label's text is left alone, and a scan can still start from
    // bluetoothStateChanged.
    if (manager_.isConnectingToRobot()) {
        setLoadingText(localizedFormat(QStringLiteral("Connecting to %@..."), {modelName()}));
    } else if (manager_.canScanForRobots()) {
        setLoadingText(localized(QStringLiteral("Looking for robots...")));
        manager_.scanForRobotsOfType(robotType_);
    }
    loadingView_->show();
    spinner_->startAnimating();
    startSearchTimer();
    setupNavigationBar(*this);
    setNavigationBarTitle(*this, title());
    helpButton_->setAccessibleName(localized(QStringLiteral("Connection Help")));
    helpButton_->setVisible(helpSegueForType(robotType_).has_value());
}

void AvailableRobotsViewController::startSearchTimer() {
    QPointer<AvailableRobotsViewController> self(this);
    // When the interval is up, the robots gathered so far are sorted and shown. The guarded
    // pointer covers a screen destroyed in the meantime.
    robotSearchTimer_.start(robotSearchInterval, [self] {
        if (self) self->sortAndReloadRobotsArray();
    });
}

void AvailableRobotsViewController::setLoadingText(const QString& text) { loadingViewLabel_->setText(text); }

void AvailableRobotsViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    // helpTapped clears this flag, so it is set again at each appearance; otherwise the scan would
    // go on after the user came back from help and left.
    stopScanningOnDisappear_ = true;
    noBluetoothOverlayView_->setVisible(!manager_.isBluetoothEnabled());
    placeOverlay();
    classicConnectionHelpView_->setVisible(robotType_ == RobotTypeKuldar);
    installDismissCallback();
    updateTileLayout();
}

void AvailableRobotsViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    // Going to the help screen leaves the flag cleared, so the scan and the dismiss callback stay
    // alive behind it. Leaving in another way ends both.
    if (stopScanningOnDisappear_) {
        manager_.stopScanningForRobots();
        clearDismissCallback();
    }
    // Stopping the timer would drop its pending sort, so the sort is done at once and the list is
    // in order when the screen returns.
    if (robotSearchTimer_.isWaiting()) {
        robotSearchTimer_.stop();
        sortAndReloadRobotsArray();
    }
}

void AvailableRobotsViewController::installDismissCallback() {
    auto* stack = qobject_cast<ConnectionNavigationController*>(navigationController());
    if (!stack) return;
    QPointer<AvailableRobotsViewController> self(this);
    QPointer<ConnectionNavigationController> guarded(stack);
    // The stack keeps this callback while the help screen is open, when viewWillDisappear has not
    // stopped the scan, so closing from there must stop it. The callback then dismisses the stack
    // itself. Both pointers are guarded because either object may be gone when it runs.
    stack->setDismissCallback([self, guarded] {
        if (self) self->manager_.stopScanningForRobots();
        if (guarded) guarded->dismiss(true);
    });
}

void AvailableRobotsViewController::clearDismissCallback() {
    if (auto* stack = qobject_cast<ConnectionNavigationController*>(navigationController())) stack->setDismissCallback({});
}

void AvailableRobotsViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    // buildLayout applied the backgrounds once, so a change of traits has to apply them again, on
    // the overlay too, which has its own.
    ConnectionScreenLook::applyBackground(this);
    ConnectionScreenLook::applyBackground(noBluetoothOverlayView_);
    robotsCollectionView_->reloadData();
}

void AvailableRobotsViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    updateTileLayout();
    placeOverlay();
}

void AvailableRobotsViewController::updateTileLayout() {
    ChooseRobotLayout::apply(*robotsCollectionView_, QSizeF(size()));
}

void AvailableRobotsViewController::placeOverlay() {
    // No layout manages the overlay, so it is fitted to the screen and raised above its siblings
    // here, after each appearance, resize and Bluetooth change.
    noBluetoothOverlayView_->setGeometry(rect());
    noBluetoothOverlayView_->raise();
}

void AvailableRobotsViewController::robotFound(const RobotDiscoveryInfo& info) {
    const qsizetype index = foundRobots_.indexOf(info);
    const bool known = index >= 0;
    // A robot heard again only gets its new strength and keeps its place, so repeated finds add no
    // second tile.
    if (known) foundRobots_[index].updateRssi(info.rssi());
    else foundRobots_.append(info);
    // The robot is already recorded at this point, so one found while the list is held back still
    // appears at the next sort.
    if (!shouldShowRobots()) return;
    const int before = int(listRobots_.size());
    listRobots_ = foundRobots_;
    const int at = int(listRobots_.indexOf(info));
    if (known) {
        // A tile that is not on screen may have no cell; it gets the strength from listRobots_
        // when its cell is next set up.
        if (auto* cell = qobject_cast<AvailableRobotCollectionViewCell*>(robotsCollectionView_->cellForItemAtIndexPath({0, at})))
            cell->setRssi(info.rssi());
    } else {
        // New robots go to the end without sorting, so the tiles already shown do not move. With
        // three tiles shown, before is 3 and the new one is inserted as row 3.
        robotsCollectionView_->performBatchUpdates({}, {before}, {});
    }
    loadingView_->hide();
}

void AvailableRobotsViewController::sortAndReloadRobotsArray() {
    // With nothing found, the loading view stays up.
    if (foundRobots_.isEmpty()) return;
    // Strongest first, so -40 comes before -70. The stable sort keeps robots of equal strength in
    // their present order.
    std::stable_sort(foundRobots_.begin(), foundRobots_.end(),
                     [](const RobotDiscoveryInfo& a, const RobotDiscoveryInfo& b) { return a.rssi() > b.rssi(); });
    listRobots_ = foundRobots_;
    robotsCollectionView_->reloadData();
    loadingView_->hide();
}

int AvailableRobotsViewController::numberOfItemsInSection(CollectionView&, int section) {
    return section == 0 ? int(listRobots_.size()) : 0;
}

CollectionViewCell* AvailableRobotsViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                         const IndexPath& indexPath) {
    auto* cell = static_cast<AvailableRobotCollectionViewCell*>(
        collectionView.dequeueReusableCell(AvailableRobotCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell || indexPath.row >= listRobots_.size()) return cell;
    const RobotDiscoveryInfo& robot = listRobots_.at(indexPath.row);
    // The picture belongs to this screen's model, but the thresholds come from the manager's
    // connection type; a type without a row gives default-constructed thresholds.
    const RobotTypeDictionary* chosen = RobotTypeDictionary::robotTypeDictionaryForType(manager_.robotConnectionType());
    cell->setupWithRootImageName(robotDictionary_ ? robotDictionary_->imageName() : QString(), robot.name(), robot.rssi(),
                                 chosen ? chosen->signalStrengthValues() : RobotSignalStrength());
    // Cells are reused, so the three states are set afresh each time. While the manager is
    // connecting, only the tile with the remembered name is enabled; otherwise all are.
    const bool connecting = connectingRobotName_ && *connectingRobotName_ == robot.name();
    cell->setSelected(connecting);
    cell->setHighlighted(false);
    cell->setEnabled(connecting || !manager_.isConnectingToRobot());
    return cell;
}

void AvailableRobotsViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<AvailableRobotCollectionViewCell*>(collectionView.cellForItemAtIndexPath(indexPath));
    // The cell may be null for a tile that is not on screen; then only the row is checked.
    if ((cell && !cell->isUserInteractionEnabled()) || indexPath.row >= listRobots_.size()) return;
    // With Bluetooth off the tap ends in the warning, before a name is remembered, so no tile is
    // marked as connecting.
    if (!manager_.isBluetoothEnabled()) {
        manager_.showBluetoothDisabledWarningFrom(this, cell);
        return;
    }
    // A copy, not a reference into listRobots_, which is replaced by later finds and sorts.
    const QString name = listRobots_.at(indexPath.row).name();
    manager_.connectToRobot(name);
    connectingRobotName_ = name;
    // The reload makes cellForItemAtIndexPath select the chosen tile and disable the others.
    robotsCollectionView_->reloadData();
}

void AvailableRobotsViewController::connectionFailed() {
    // With the name forgotten, the reload deselects the tile; the tiles are enabled again once the
    // manager no longer reports a connection.
    connectingRobotName_.reset();
    robotsCollectionView_->reloadData();
}

void AvailableRobotsViewController::firmwareUpdateFailed() {
    setLoadingText(localized(QStringLiteral("Looking for robots...")));
    connectingRobotName_.reset();
    robotsCollectionView_->reloadData();
    // Unlike after a failed connection, the search interval starts anew, so robots found from now
    // on are sorted when it ends.
    startSearchTimer();
}

void AvailableRobotsViewController::bluetoothStateChanged() {
    const bool on = manager_.isBluetoothEnabled();
    noBluetoothOverlayView_->setVisible(!on);
    placeOverlay();
    const bool inWindow = isVisible();
    // Scanning starts only with Bluetooth on and the screen visible. The other cases end in
    // stopping the scan, and the warning is shown only when the user is on this screen.
    if (on && inWindow) {
        manager_.scanForRobotsOfType(robotType_);
        return;
    }
    if (!on && inWindow) manager_.showBluetoothDisabledWarningFrom(this, this);
    manager_.stopScanningForRobots();
}

void AvailableRobotsViewController::helpTapped() {
    const std::optional<QString> segue = helpSegueForType(robotType_);
    if (!segue) return;
    // Cleared before the segue, since viewWillDisappear reads it when the help screen takes over.
    stopScanningOnDisappear_ = false;
    performSegue(*segue, {});
}

void AvailableRobotsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    // The help screen is told the model before it is shown; other destinations need nothing from
    // here.
    if (auto* help = qobject_cast<ConnectRobotViewController*>(segue.destination())) help->setupWithRobotType(robotType_);
}

}  // namespace kuldar
