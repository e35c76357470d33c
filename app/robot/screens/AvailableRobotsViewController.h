#pragma once

#include "app/robot/RobotDiscoveryInfo.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "link/platform/MainQueueTimer.h"

#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QPointer>

#include <chrono>
#include <optional>

class QBoxLayout;

namespace kuldar {

class RobotManager;

// The robots of one model found nearby. Opening it starts the scan; robots found in the first
// second are gathered and then listed strongest signal first, later ones are added at the end.
// Tapping one connects it; while it connects the others are disabled. Bluetooth going off shows
// an overlay and stops the scan; the help screens keep the scan going behind them.
class AvailableRobotsViewController : public AppViewController, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("AvailableRobots");
    static inline const QString headerIdentifier = QStringLiteral("availableRobotHeader");
    static constexpr std::chrono::milliseconds robotSearchInterval{1000};

    explicit AvailableRobotsViewController(RobotManager& manager, QWidget* parent = nullptr);

    int robotType() const { return robotType_; }
    // Also takes that model's row.
    void setRobotType(int robotType);
    const RobotTypeDictionary* robotDictionary() const { return robotDictionary_ ? &*robotDictionary_ : nullptr; }

    // The help screen's segue of a model: none for models without help.
    static std::optional<QString> helpSegueForType(int robotType);

    // The gathering's end: strongest first, shown, loading view hidden (nothing found: it stays).
    void sortAndReloadRobotsArray();
    bool shouldShowRobots() const { return !robotSearchTimer_.isWaiting(); }
    void helpTapped();
    void robotFound(const RobotDiscoveryInfo& info);
    void connectionFailed();
    void firmwareUpdateFailed();
    void bluetoothStateChanged();

    const QList<RobotDiscoveryInfo>& foundRobots() const { return foundRobots_; }
    const QList<RobotDiscoveryInfo>& listRobots() const { return listRobots_; }
    const std::optional<QString>& connectingRobotName() const { return connectingRobotName_; }
    bool stopScanningOnDisappear() const { return stopScanningOnDisappear_; }
    bool isSearchTimerRunning() const { return robotSearchTimer_.isWaiting(); }

    QWidget* loadingView() const { return loadingView_; }
    QLabel* loadingViewLabel() const { return loadingViewLabel_; }
    QBoxLayout* loadingViewStackView() const { return loadingViewStackView_; }
    CollectionView* robotsCollectionView() const { return robotsCollectionView_; }
    QWidget* classicConnectionHelpView() const { return classicConnectionHelpView_; }
    QWidget* noBluetoothOverlayView() const { return noBluetoothOverlayView_; }
    QPushButton* helpButton() const { return helpButton_; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QWidget* buildLoadingView();
    QWidget* buildNoBluetoothOverlay();
    void startSearchTimer();
    void setLoadingText(const QString& text);
    void updateTileLayout();
    void placeOverlay();
    // The stack's dismiss callback: stop scanning and close, holding this screen weakly.
    void installDismissCallback();
    void clearDismissCallback();
    QString modelName() const;

    RobotManager& manager_;
    int robotType_ = 0;
    std::optional<RobotTypeDictionary> robotDictionary_;
    QList<RobotDiscoveryInfo> foundRobots_;
    QList<RobotDiscoveryInfo> listRobots_;
    std::optional<QString> connectingRobotName_;
    MainQueueTimer robotSearchTimer_;
    bool stopScanningOnDisappear_ = true;

    QPointer<QWidget> loadingView_;
    QPointer<QLabel> loadingViewLabel_;
    QBoxLayout* loadingViewStackView_ = nullptr;
    QPointer<ActivityIndicatorView> spinner_;
    QPointer<CollectionView> robotsCollectionView_;
    QPointer<QWidget> classicConnectionHelpView_;
    QPointer<QWidget> noBluetoothOverlayView_;
    QPointer<QPushButton> helpButton_;
};

}  // namespace kuldar
