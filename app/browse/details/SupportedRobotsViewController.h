#pragma once

#include "app/content/robots/RobotModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QList>
#include <QPointer>
#include <QSize>

class QLabel;

namespace kuldar {

class CollectionView;
class ModalTransitioningDelegate;
class SolidButton;

// A small modal listing the robots a content item works with, three to a row with every row
// centred, and an OK button that closes it. Presenters set it up with the robots, then pop it
// out at presentedSizeForWidth of their view. Main thread only.
class SupportedRobotsViewController : public ModalViewController,
                                      public CollectionViewDataSource,
                                      public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("SupportedRobotsViewController");
    static inline const QString reuseIdentifier = QStringLiteral("supportedRobotIdentifier");
    static constexpr QSize itemSize{80, 85};
    static constexpr int itemsPerRow = 3;
    static constexpr int itemSpacing = 15;
    static constexpr int rowSpacing = 10;
    // Room for the title and the OK button around the grid.
    static constexpr int chromeHeight = 150;
    static constexpr int maximumWidth = 350;
    static constexpr double cornerRadius = 4;

    explicit SupportedRobotsViewController(QWidget* parent = nullptr);

    // Kept in ascending display order.
    void setupWithSupportedRobots(const QList<RobotModel>& robots);
    const QList<RobotModel>& supportedRobots() const { return supportedRobots_; }
    int collectionViewHeight() const;
    // The modal's size over a view of that width: 90 % of it, at most 350, whole points; the
    // grid's height and the chrome.
    QSize presentedSizeForWidth(double presentingWidth) const;
    // Pops the modal out over `presenter`, growing from the presenter's whole frame, through
    // `delegate`, which the presenter keeps while the modal is up.
    void showFrom(ViewController& presenter, ModalTransitioningDelegate& delegate);

    // Rows and their items; insets centre a row of `items` in a grid of that width.
    static int rowsFor(int robotCount);
    static int itemsInRow(int robotCount, int row);
    static EdgeInsets insetsForRow(int robotCount, int row, double gridWidth);

    CollectionView* collectionView() const { return collectionView_; }
    SolidButton* okButton() const { return okButton_; }
    QLabel* titleLabel() const { return titleLabel_; }

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColours();

    QList<RobotModel> supportedRobots_;
    QLabel* titleLabel_ = nullptr;  // children of the screen
    CollectionView* collectionView_ = nullptr;
    SolidButton* okButton_ = nullptr;
};

}  // namespace kuldar
