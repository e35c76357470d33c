#pragma once

#include "app/platform/NotificationCenter.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"

#include "app/platform/BarButtonItem.h"
#include "app/ui/kit/cells/CollectionView.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <optional>
#include <vector>

namespace kuldar {

class RobotManager;

// "Connect To Robot": one tile per robot model the user can connect (never the classic ball
// robot). Picking one checks Bluetooth and opens the robots found of that model; the model
// chosen last opens at once when Bluetooth is on. The root of the stack of storyboard
// "Connection"; the whole stack closes when a robot is connected.
class ChooseRobotViewController : public AppViewController, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ChooseRobot");
    static inline const QString availableRobotsSegue = QStringLiteral("availableRobots");
    static inline const QString headerIdentifier = QStringLiteral("robotConnectionHeader");

    explicit ChooseRobotViewController(RobotManager& manager, QWidget* parent = nullptr);

    std::optional<QString> analyticsScreenTitle() const override;

    // Captions that replace a model's name on its tile, by RobotType.
    static const QHash<int, QString>& specialNamesDictionary();

    const RobotTypeDictionary& robotDictionaryForIndexPath(const IndexPath& indexPath) const;
    int robotKeyForIndexPath(const IndexPath& indexPath) const;
    int robotTypeForIndexPath(const IndexPath& indexPath) const;
    // The caption of the tile.
    QString robotNameForIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> selectedIndexPath() const { return selectedIndexPath_; }

    // The close button is the only right button unless the height is compact (never on the
    // desktop, whose windows are regular both ways).
    void updateCloseButtonWithTraitCollection(const TraitCollection& traits);
    // Posts Notification_ChooseRobotDismissed, then closes the stack.
    void dismissPressed();
    void robotDidChange();
    void connectionFailed();

    CollectionView* robotCollectionView() const { return robotCollectionView_; }
    BarButtonItem* closeButton() const { return closeButton_; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openLastModel();
    void updateTileLayout();

    RobotManager& manager_;
    std::vector<RobotTypeDictionary> rows_;  // by display order
    QPointer<CollectionView> robotCollectionView_;
    QPointer<BarButtonItem> closeButton_;
    std::optional<IndexPath> selectedIndexPath_;
    bool opened_ = false;
};

}  // namespace kuldar
