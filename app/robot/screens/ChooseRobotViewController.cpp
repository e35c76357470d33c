/*
 * Shows the connectable models as tiles and leads from a chosen one to the robots found of that
 * model. The constructor builds a sorted row list, and a tile's index path is a position in it for
 * captions, cells and segues alike. A tap goes through didSelectItemAtIndexPath, which checks
 * Bluetooth, and then prepareForSegue, which hands over the model; on first appearance
 * openLastModel does the same without a tap. What is selected and enabled is read from the manager
 * whenever cells are made, so a reload is how changes there reach the tiles.
 */
#include "app/robot/screens/ChooseRobotViewController.h"

#include "app/analytics/Analytics.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotConnectionCollectionViewCell.h"
#include "app/robot/screens/ChooseRobotLayout.h"
#include "app/robot/screens/ConnectionScreenLook.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

ChooseRobotViewController::ChooseRobotViewController(RobotManager& manager, QWidget* parent)
    : AppViewController(parent), manager_(manager) {
    setObjectName(sceneIdentifier);
    // A negative display order keeps a model off the screen.
    for (const auto& [type, row] : RobotTypeDictionary::allValidConnectionTypes())
        if (row.displayOrder() >= 0) rows_.push_back(row);
    std::sort(rows_.begin(), rows_.end(),
              [](const RobotTypeDictionary& a, const RobotTypeDictionary& b) { return a.displayOrder() < b.displayOrder(); });

    auto* layout = new QVBoxLayout(this);
    constexpr int margin = ChooseRobotLayout::margin;
    layout->setContentsMargins(margin, margin, margin, 0);
    robotCollectionView_ = new CollectionView(this);
    robotCollectionView_->setObjectName(QStringLiteral("robotCollectionView"));
    robotCollectionView_->registerClass<ChooseRobotConnectionCollectionViewCell>(
        ChooseRobotConnectionCollectionViewCell::reuseIdentifier);
    layout->addWidget(robotCollectionView_);
    // The button's callback holds the screen weakly, so a press after the screen is gone does
    // nothing.
    QPointer<ChooseRobotViewController> self(this);
    closeButton_ = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(), [self] {
        if (self) self->dismissPressed();
    });
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    ConnectionScreenLook::applyBackground(this);
}

std::optional<QString> ChooseRobotViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::chooseRobot);
}

const QHash<int, QString>& ChooseRobotViewController::specialNamesDictionary() {
    // Built on the first call and kept, so the captions stay in the language they were looked up
    // in then.
    static const QHash<int, QString> names{
        {RobotTypeTROVPlus, localized(QStringLiteral("Kuldar TROV+"))},
        {RobotTypeKuldar, localized(QStringLiteral("Kuldar TROV, Kuldar 2.0"))},
        {RobotTypeRuxel, localized(QStringLiteral("Ruxel, Umbrafin"))},
    };
    return names;
}

const RobotTypeDictionary& ChooseRobotViewController::robotDictionaryForIndexPath(const IndexPath& indexPath) const {
    // A row outside the list throws std::out_of_range; a negative one turns into a huge index and
    // throws too.
    return rows_.at(std::size_t(indexPath.row));
}

int ChooseRobotViewController::robotKeyForIndexPath(const IndexPath& indexPath) const {
    return robotDictionaryForIndexPath(indexPath).type();
}

int ChooseRobotViewController::robotTypeForIndexPath(const IndexPath& indexPath) const {
    return robotKeyForIndexPath(indexPath);
}

QString ChooseRobotViewController::robotNameForIndexPath(const IndexPath& indexPath) const {
    const RobotTypeDictionary& row = robotDictionaryForIndexPath(indexPath);
    return specialNamesDictionary().value(row.type(), row.name());
}

void ChooseRobotViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(RobotManagerRobotChangedNotification, this, [this](const Notification&) { robotDidChange(); });
    center.addObserver(RobotConnectionFailedNotification, this, [this](const Notification&) { connectionFailed(); });
    robotCollectionView_->setDataSource(this);
    robotCollectionView_->setDelegate(this);
    setupNavigationBar(*this);
    setTitle(localized(QStringLiteral("Connect To Robot")));
    setNavigationBarTitle(*this, title());
    navigationItem()->setLeftItems({});
    updateCloseButtonWithTraitCollection(traitCollection());
}

// The model chosen last opens at once, without animation, while Bluetooth can look for it. On
// the first appearance rather than at load: the stack loads its root while it is still being
// made, before a push could stand.
void ChooseRobotViewController::openLastModel() {
    const int type = manager_.robotConnectionType();
    // Gives up silently here; the warnings about Bluetooth come from viewDidAppear once the screen
    // is shown.
    if (type == RobotTypeNone || !manager_.supportsBLE() || !manager_.isBluetoothEnabled() || !manager_.isBluetoothAuthorized()) return;
    UINavigationController* stack = navigationController();
    auto* available = Storyboard::storyboardNamed(Storyboard::connectionName)
                          .instantiateAs<AvailableRobotsViewController>(AvailableRobotsViewController::sceneIdentifier);
    if (!stack || !available) return;
    // The model is set before the push, so the screen knows it by the time it appears.
    available->setRobotType(type);
    stack->pushViewController(available, false);
}

void ChooseRobotViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    if (!opened_) {
        // Set before the push, so that coming back from the opened model, or an appearance during
        // the push, does not open it again and trap the user there.
        opened_ = true;
        openLastModel();
    }
    // Tile sizes come first, so the reload lays out with the current width. The reload itself
    // picks up a model or connection state that changed while the screen was away.
    updateTileLayout();
    robotCollectionView_->reloadData();
}

void ChooseRobotViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // Permission is asked about before power, so at most one warning shows.
    if (!manager_.isBluetoothAuthorized()) manager_.showBluetoothUnauthorizedWarningFrom(this, this);
    else if (!manager_.isBluetoothEnabled()) manager_.showBluetoothDisabledWarningFrom(this, this);
}

void ChooseRobotViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    ConnectionScreenLook::applyBackground(this);
    updateCloseButtonWithTraitCollection(traitCollection());
    // Cells are set up anew so that their pictures and colours follow the new style.
    robotCollectionView_->reloadData();
}

void ChooseRobotViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    updateTileLayout();
}

void ChooseRobotViewController::updateTileLayout() {
    ChooseRobotLayout::apply(*robotCollectionView_, QSizeF(size()));
}

void ChooseRobotViewController::updateCloseButtonWithTraitCollection(const TraitCollection&) {
    navigationItem()->setRightItems({closeButton_.data()});
}

int ChooseRobotViewController::numberOfItemsInSection(CollectionView&, int section) {
    return section == 0 ? int(rows_.size()) : 0;
}

CollectionViewCell* ChooseRobotViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                      const IndexPath& indexPath) {
    // The unchecked cast relies on the constructor registering this class under this identifier.
    auto* cell = static_cast<ChooseRobotConnectionCollectionViewCell*>(
        collectionView.dequeueReusableCell(ChooseRobotConnectionCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    const RobotTypeDictionary& row = robotDictionaryForIndexPath(indexPath);
    cell->setupWithRootImageName(row.imageName(), robotNameForIndexPath(indexPath));
    const bool chosen = row.type() == manager_.robotConnectionType();
    // Remembered so that the next tap can clear this tile's selection.
    if (chosen) selectedIndexPath_ = indexPath;
    // A reused cell carries the state of its last row, so all three states are set each time.
    cell->setSelected(chosen);
    cell->setHighlighted(false);
    // While a connection is being made, the chosen model's tile stays live and the others are
    // veiled.
    cell->setEnabled(chosen || !manager_.isConnectingToRobot());
    return cell;
}

void ChooseRobotViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* tapped = qobject_cast<ChooseRobotConnectionCollectionViewCell*>(collectionView.cellForItemAtIndexPath(indexPath));
    if (tapped && !tapped->isUserInteractionEnabled()) return;
    // The old tile is cleared before the new one is set, so tapping the selected tile again leaves
    // it selected. An old tile that has no cell now is skipped; cellForItemAtIndexPath gives it
    // its state when one is made.
    if (selectedIndexPath_) {
        if (auto* before = qobject_cast<ChooseRobotConnectionCollectionViewCell*>(
                collectionView.cellForItemAtIndexPath(*selectedIndexPath_)))
            before->setSelected(false);
    }
    selectedIndexPath_ = indexPath;
    if (tapped) tapped->setSelected(true);

    // Without an adapter no robot can be reached: classic robots share it here.
    if (!manager_.supportsBLE()) {
        manager_.showBluetoothUnsupportedWarning(robotDictionaryForIndexPath(indexPath).name(), this, &collectionView);
        return;
    }
    if (!manager_.isBluetoothAuthorized()) manager_.showBluetoothUnauthorizedWarningFrom(this, this);
    else if (!manager_.isBluetoothEnabled()) manager_.showBluetoothDisabledWarningFrom(this, this);
    else performSegue(availableRobotsSegue, indexPath.row);
}

void ChooseRobotViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    if (segue.identifier() != availableRobotsSegue) return;
    auto* available = qobject_cast<AvailableRobotsViewController*>(segue.destination());
    if (!available) return;
    // didSelectItemAtIndexPath sends the tile's row as sender: 2 gives the type of the third row.
    // With no sender, or a row outside the list, the model chosen last is used.
    const bool fromTile = sender.isValid() && sender.toInt() >= 0 && sender.toInt() < int(rows_.size());
    available->setRobotType(fromTile ? robotTypeForIndexPath({0, sender.toInt()}) : manager_.robotConnectionType());
}

void ChooseRobotViewController::dismissPressed() {
    // Posted before closing, while this screen still stands; robotDidChange posts the same
    // notification from the callback of its dismissal instead.
    NotificationCenter::defaultCenter().post(Notification_ChooseRobotDismissed, nullptr);
    if (UINavigationController* stack = navigationController()) stack->dismiss(true);
    else dismiss(true);
}

// A connected robot closes the whole stack, from the screen that presented it. A stack embedded
// in another screen (the driving screen's) is that screen's to take away: asking its presenter
// would close the embedding screen too.
void ChooseRobotViewController::robotDidChange() {
    // A change that leaves no robot connected keeps the screen open.
    if (!manager_.isRobotConnected()) return;
    ViewController* stack = navigationController();
    if (!stack) stack = this;
    if (!stack->isPresented()) return;
    ViewController* presenter = stack->presentingViewController();
    if (!presenter) return;
    // The callback captures nothing, since this screen may be gone by the time it runs.
    presenter->dismiss(true, [] { NotificationCenter::defaultCenter().post(Notification_ChooseRobotDismissed, nullptr); });
}

// Reloading asks the manager again whether it is connecting, which lifts the veil from the other
// tiles once it is not.
void ChooseRobotViewController::connectionFailed() { robotCollectionView_->reloadData(); }

}  // namespace kuldar
