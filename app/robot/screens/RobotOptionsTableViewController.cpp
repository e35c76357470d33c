/*
 * Fills a table with cards for the connected robot, their values read from the robot manager, and
 * watches the battery and the robot while the sheet is on screen. Observers live from
 * viewWillAppear until the sheet disappears or starts to close. A change of robot, like a cell's
 * dismissToDashboard, tries an unwind segue first; the close button goes straight to closeStack.
 * Both routes share closing_, which is not set back, so one sheet closes only once.
 */
#include "app/robot/screens/RobotOptionsTableViewController.h"

#include "app/account/SettingsModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/PopupFindMyRobotViewController.h"
#include "app/robot/screens/RobotOptionsDeepSleepTableViewCell.h"
#include "app/robot/screens/RobotOptionsDisconnectionTableViewCell.h"
#include "app/robot/screens/RobotOptionsM4VolumeTableViewCell.h"
#include "app/robot/screens/RobotOptionsUpdateRobotVersionInfoTableViewCell.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QVBoxLayout>

namespace kuldar {

// The cast crosses from ViewController to the sheet's delegate side. A sheet already deleted
// leaves a null pointer, for which dynamic_cast gives null too, and nothing is called.
void dismissSheet(const QPointer<ViewController>& sheet) {
    if (auto* controller = dynamic_cast<RobotOptionsTableViewControllerDelegate*>(sheet.data()))
        controller->dismissToDashboard();
}

RobotOptionsTableViewController::RobotOptionsTableViewController(RobotManager& robotManager, QWidget* parent)
    : AppViewController(parent), robotManager_(robotManager) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tableView_ = new TableView(this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(tableView_);
    // The factories hold the manager, not the sheet. The cells they make keep a reference to it,
    // so the manager must outlive the table.
    RobotManager* manager = &robotManager_;
    tableView_->registerClass(RobotOptionsDisconnectionTableViewCell::reuseIdentifier,
                              [manager] { return new RobotOptionsDisconnectionTableViewCell(*manager); });
    tableView_->registerClass(RobotOptionsDeepSleepTableViewCell::reuseIdentifier,
                              [manager] { return new RobotOptionsDeepSleepTableViewCell(*manager); });
    tableView_->registerClass(RobotOptionsUpdateRobotVersionInfoTableViewCell::reuseIdentifier,
                              [manager] { return new RobotOptionsUpdateRobotVersionInfoTableViewCell(*manager); });
    tableView_->registerClass(RobotOptionsM4VolumeTableViewCell::reuseIdentifier,
                              [manager] { return new RobotOptionsM4VolumeTableViewCell(*manager); });
    tableView_->registerClass(QStringLiteral("emptyCell"), [] { return new TableViewCell; });
    QPointer<RobotOptionsTableViewController> self(this);
    closeButton_ = BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap()), [self] {
        if (self) self->closeButtonPressed();
    }, BarButtonItem::Style::Plain, this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setAccessibilityLabel(localized(QStringLiteral("Close")));
}

// The observers' lambdas hold a bare this, and a sheet can be deleted without having disappeared
// first; a token left behind would call into a dead object.
RobotOptionsTableViewController::~RobotOptionsTableViewController() { stopObserving(); }

int RobotOptionsTableViewController::robotType() const { return robotManager_.robotType(); }

// Decides both the number of rows here and the card's height in RobotOptionsNavigationController:
// 3 rows at 440, 4 rows at 440 + 100 = 540. A further type with a volume row belongs here, so that
// the two stay in step.
bool RobotOptionsTableViewController::isM4Robot() const {
    return robotType() == RobotTypeM4K4 || robotType() == RobotTypeM4P7;
}

void RobotOptionsTableViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupNavigationBar(*this);
    // Room above the first card and below the last; no separators, no rows drawn past the last.
    tableView_->setContentsMargins(0, 10, 0, 10);
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto* footer = new QWidget;
    footer->setFixedHeight(0);
    tableView_->setTableFooterView(footer);
    tableView_->setRowHeight(TableView::automaticDimension);
    // The rows come from the data source, so it is set before the reload, and the card looks come
    // last, when there are rows to give them to.
    tableView_->setDataSource(this);
    tableView_->reloadData();
    viewDidLayoutSubviews();
}

void RobotOptionsTableViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    setTitle(localized(QStringLiteral("Connection")));
    if (UINavigationController* stack = navigationController()) {
        // A copy is changed and set back whole, so the bar's other settings stay. Without a stack
        // there is no bar to style.
        NavigationBarAppearance appearance = stack->navigationBar()->appearance();
        appearance.titleFont = TrovFont::boldTitleTrovFontOfSize(20);
        appearance.titleColor = Qt::white;
        stack->navigationBar()->setAppearance(appearance);
    }
    navigationItem()->setLeftItems({});
    navigationItem()->setRightItems({closeButton_.data()});
    navigationItem()->setHidesBackButton(true);
    // Appearing twice without disappearing in between would otherwise register the observers
    // twice.
    stopObserving();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    observers_.append(center.addObserver(RobotManagerRobotBatteryUpdateNotification, this,
                                         [this](const Notification& notification) { batteryUpdated(notification); }));
    observers_.append(center.addObserver(RobotManagerRobotChangedNotification, this,
                                         [this](const Notification&) { robotChanged(); }));
    // Asked last, so that an answer posted at once already finds its observer.
    robotManager_.updateRobotBattery();
}

void RobotOptionsTableViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    stopObserving();
}

void RobotOptionsTableViewController::stopObserving() {
    for (const NotificationCenter::Token token : std::as_const(observers_)) NotificationCenter::defaultCenter().removeObserver(token);
    observers_.clear();
}

void RobotOptionsTableViewController::viewDidLayoutSubviews() {
    // A row without a cell, or with the plain emptyCell, fails the cast and is passed over. This
    // runs again on every resize, so a row's additions must bear being applied repeatedly.
    for (int row = 0; row < tableView_->numberOfRowsInSection(0); ++row) {
        if (auto* cell = qobject_cast<RobotOptionsTableViewCell*>(tableView_->cellForRowAtIndexPath({0, row})))
            cell->performAdditionalLayoutOperations();
    }
}

void RobotOptionsTableViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    viewDidLayoutSubviews();
}

void RobotOptionsTableViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    viewDidLayoutSubviews();
}

int RobotOptionsTableViewController::numberOfRowsInSection(TableView&, int) { return isM4Robot() ? 4 : 3; }

TableViewCell* RobotOptionsTableViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    switch (indexPath.row) {
    case 0: {
        // The cast is unchecked and rests on the constructor having registered this identifier
        // with a factory for this very class, as in the cases below. Change both together.
        auto* cell = static_cast<RobotOptionsDisconnectionTableViewCell*>(
            tableView.dequeueReusableCell(RobotOptionsDisconnectionTableViewCell::reuseIdentifier, indexPath));
        cell->setRobotOptionsTableViewControllerDelegate(this);
        cell->setDelegate(this);
        cell->showOrHideFindRobotButton();
        // Kept so that batteryUpdated reaches this row without searching the table; the QPointer
        // turns null if the cell is deleted.
        disconnectionCell_ = cell;
        return cell;
    }
    case 1: {
        auto* cell = static_cast<RobotOptionsDeepSleepTableViewCell*>(
            tableView.dequeueReusableCell(RobotOptionsDeepSleepTableViewCell::reuseIdentifier, indexPath));
        cell->setRobotOptionsTableViewControllerDelegate(this);
        return cell;
    }
    case 2: {
        auto* cell = static_cast<RobotOptionsUpdateRobotVersionInfoTableViewCell*>(
            tableView.dequeueReusableCell(RobotOptionsUpdateRobotVersionInfoTableViewCell::reuseIdentifier, indexPath));
        // Read when the row is built. No observer here refreshes these values, as a change of
        // robot closes the sheet instead.
        cell->configureWithMainVersion(robotManager_.robotMainAppVersion(), robotManager_.robotSecondaryAppVersion(),
                                       robotManager_.robotMacAddress(), robotManager_.robotBoardRevision(),
                                       robotManager_.robotManufacturingDate());
        cell->setRobotOptionsTableViewControllerDelegate(this);
        return cell;
    }
    case 3: {
        auto* cell = static_cast<RobotOptionsM4VolumeTableViewCell*>(
            tableView.dequeueReusableCell(RobotOptionsM4VolumeTableViewCell::reuseIdentifier, indexPath));
        const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType());
        const std::shared_ptr<SettingsModel> settings = robotManager_.accountSettings();
        cell->configureWithTitle(localizedFormat(QStringLiteral("%@ Volume"), {row ? row->name() : QString()}),
                                 settings ? settings->robotVolume() : 0);
        return cell;
    }
    default: return tableView.dequeueReusableCell(QStringLiteral("emptyCell"), indexPath);
    }
}

void RobotOptionsTableViewController::batteryUpdated(const Notification& notification) {
    const QVariant level = notification.userInfo.value(RobotManager::batteryLevelKey);
    bool isNumber = false;
    const qint64 value = level.toLongLong(&isNumber);
    // A missing key gives an invalid variant. A string is refused by its type, since "80" would
    // convert to 80 and set isNumber; the number 80 goes through.
    if (!level.isValid() || !isNumber || level.typeId() == QMetaType::QString) return;
    if (disconnectionCell_) disconnectionCell_->onBatteryLevelReported(value);
}

void RobotOptionsTableViewController::robotChanged() { dismissToDashboard(); }

void RobotOptionsTableViewController::dismissToDashboard() {
    // A cell's action may bring a robot change that closes the sheet before the cell asks for the
    // same; the second call ends here.
    if (closing_) return;
    closing_ = true;
    stopObserving();
    const QString segue = virtualEnv_ ? unwindToCanvasSegue : unwindAndExitSegue;
    // Both halves must succeed: canUnwind tells whether the segue has somewhere to go, and
    // performSegue may still refuse. Otherwise the sheet falls through to closeStack.
    if (SceneRegistry::shared().canUnwind(this, segue) && performSegue(segue, QVariant::fromValue<QObject*>(this))) return;
    // Opened from a screen that takes no unwind (the main screen): only the sheet goes.
    closeStack();
}

// The sheet's stack goes, with whatever it presents (the find-my-robot popup). Asked of the
// presenter: asked of the stack, it would only take away what the stack presents.
void RobotOptionsTableViewController::closeStack() {
    ViewController* presented = navigationController() ? static_cast<ViewController*>(navigationController()) : this;
    if (ViewController* presenter = presented->presentingViewController()) presenter->dismiss(true);
    else presented->dismiss(true);
}

// As a click outside the card: the screen below stays, whatever opened the sheet.
void RobotOptionsTableViewController::closeButtonPressed() {
    // A click while a closing is under way, its own or dismissToDashboard's, is dropped; a
    // dismissToDashboard after this click is dropped in turn.
    if (closing_) return;
    closing_ = true;
    stopObserving();
    closeStack();
}

void RobotOptionsTableViewController::didTapAtFindRobotButton() {
    QVariantMap properties;
    // The source is added only when both its key and its value are found; the event is tracked
    // either way, with empty properties if need be.
    if (const auto key = Analytics::word(&PropertyKey::source)) {
        if (const auto value = Analytics::word(&PropertyValue::connectedRobotScreen)) properties.insert(*key, *value);
    }
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::findMyRobotPopup), properties);
    PopupFindMyRobotViewController::showPopupFindMyRobotFrom(this);
}

}  // namespace kuldar
