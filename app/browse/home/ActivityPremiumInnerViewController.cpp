/*
 * Shows a list of activities as one horizontally scrolling section and keeps two paging buttons in
 * step with the cards in view. The activities and row index are stored first; viewDidLoad then
 * connects the grid to this object as data source and delegate and chooses the button pictures.
 * Display events from the grid update the buttons, whose clicks scroll it through the main queue.
 * A tap asks the activity manager for details, then performs a segue, and prepareForSegue hands
 * the result to the details screen.
 */
#include "app/browse/home/ActivityPremiumInnerViewController.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/lists/ActivityDetailsScreen.h"
#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/content/ActivityManager.h"
#include "link/platform/MainQueue.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <algorithm>

namespace kuldar {

ActivityPremiumInnerViewController::ActivityPremiumInnerViewController(QWidget* parent) : AppViewController(parent) {
    collectionView_ = new CollectionView(this);
    ViewQuadrilateral::makeFullSizeInView(collectionView_, this);
    collectionView_->collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    collectionView_->registerClass<ActivityFeedCollectionViewCell>(ActivityFeedCollectionViewCell::reuseIdentifier);
    // Looping over the members' addresses lets the body assign each pointer and tell left from
    // right by comparing addresses.
    for (QPointer<Button>* button : {&leftPageButton_, &rightPageButton_}) {
        *button = new Button(this);
        (*button)->setFixedSize(pageButtonWidth, pageButtonHeight);
        (*button)->setAccessibleName(button == &leftPageButton_ ? Macros::trovString(QStringLiteral("Previous"))
                                                                  : Macros::trovString(QStringLiteral("Next")));
    }
    connect(leftPageButton_, &QAbstractButton::clicked, this, &ActivityPremiumInnerViewController::pressedLeftPageButton);
    connect(rightPageButton_, &QAbstractButton::clicked, this, &ActivityPremiumInnerViewController::pressedRightPageButton);
    addUnwindAction(unwindToNavContainerAction, [this](Segue&) { dismiss(true); });
}

Button* ActivityPremiumInnerViewController::leftPageButton() const { return leftPageButton_; }

Button* ActivityPremiumInnerViewController::rightPageButton() const { return rightPageButton_; }

void ActivityPremiumInnerViewController::setActivities(const QList<ActivityModelPtr>& activities) {
    activities_ = activities;
    // Before the view loads the grid has not been given this data source, so storing the list is
    // enough and viewDidLoad reloads it.
    if (isViewLoaded()) collectionView_->reloadData();
}

void ActivityPremiumInnerViewController::setupWith(const NestedModel&, int itemIndex) {
    itemIndex_ = itemIndex;
    leftPageButton_->hide();
    rightPageButton_->hide();
}

QString ActivityPremiumInnerViewController::pageButtonImageName(int itemIndex, bool left) {
    // Index 3 on the left gives "componentHorizontalScrollPinkL". Comparing with != 0 also covers
    // negative odd indexes, for which % yields -1.
    return QStringLiteral("componentHorizontalScroll") + (itemIndex % 2 != 0 ? QStringLiteral("Pink") : QStringLiteral("Purple")) +
           (left ? QStringLiteral("L") : QStringLiteral("R"));
}

void ActivityPremiumInnerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    // The pictures are chosen only here, so a later setItemIndex leaves them as they are.
    setPageButtonImages();
    collectionView_->reloadData();
    updatePageButtonVisibility();
}

void ActivityPremiumInnerViewController::setPageButtonImages() {
    leftPageButton_->setImage(ImageColor::bundledImageNamed(pageButtonImageName(itemIndex_, true)));
    rightPageButton_->setImage(ImageColor::bundledImageNamed(pageButtonImageName(itemIndex_, false)));
}

void ActivityPremiumInnerViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // Centres the buttons vertically: a height of 264 gives (264 - 64) / 2 = 100.
    const int y = (height() - pageButtonHeight) / 2;
    leftPageButton_->move(0, y);
    rightPageButton_->move(width() - pageButtonWidth, y);
    // The buttons overlap the full-size grid and must stay above it to be seen and clicked.
    leftPageButton_->raise();
    rightPageButton_->raise();
}

void ActivityPremiumInnerViewController::updatePageButtonVisibility() {
    const QList<IndexPath> visible = collectionView_->visibleIndexPaths();
    // With ten cards and rows 3 to 5 in view, neither 0 nor 9 is visible and both buttons show;
    // with rows 0 to 2 only the right one does. An empty list gives -1 here, but nothing is then
    // visible and both stay hidden.
    const int last = int(activities_.size()) - 1;
    leftPageButton_->setHidden(visible.isEmpty() || visible.contains(IndexPath{0, 0}));
    rightPageButton_->setHidden(visible.isEmpty() || visible.contains(IndexPath{0, last}));
}

Button* ActivityPremiumInnerViewController::buttonForItem(const IndexPath& indexPath) const {
    // The first test wins for a single card, which is both first and last: it maps to the left
    // button.
    if (indexPath.row == 0) return leftPageButton_;
    if (indexPath.row == collectionView_->numberOfItemsInSection(indexPath.section) - 1) return rightPageButton_;
    return nullptr;
}

void ActivityPremiumInnerViewController::willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& indexPath) {
    updatePageButtonVisibility();
    // Runs after the general update so that the card now appearing has the last word: once an end
    // card comes in, its button goes.
    if (Button* button = buttonForItem(indexPath)) button->hide();
}

void ActivityPremiumInnerViewController::didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath& indexPath) {
    updatePageButtonVisibility();
    if (Button* button = buttonForItem(indexPath)) button->show();
}

void ActivityPremiumInnerViewController::pressedLeftPageButton() { scrollLater(false); }

void ActivityPremiumInnerViewController::pressedRightPageButton() { scrollLater(true); }

// One press moves by about a screen of cards: the first card in view ends at the right edge, or
// the last one at the left edge.
void ActivityPremiumInnerViewController::scrollLater(bool toRight) {
    QPointer<ActivityPremiumInnerViewController> self(this);
    MainQueue::shared().post([self, toRight] {
        if (!self) return;
        // Read when the task runs, not at the click, so the move starts from the cards in view by
        // then.
        QList<IndexPath> visible = self->collectionView_->visibleIndexPaths();
        if (visible.isEmpty()) return;
        // The calls to first() and last() below need index order. With rows 2, 3 and 4 in view, a
        // right press puts row 4 at the left edge and a left press puts row 2 at the right edge.
        std::sort(visible.begin(), visible.end());
        CollectionView& grid = *self->collectionView_;
        if (toRight) {
            const IndexPath last = visible.last();
            const int row = std::min(last.row, grid.numberOfItemsInSection(last.section) - 1);
            grid.scrollToItemAtIndexPath({last.section, row}, CollectionView::ScrollPosition::Left, true);
        } else {
            const IndexPath first = visible.first();
            grid.scrollToItemAtIndexPath({first.section, std::max(first.row, 0)}, CollectionView::ScrollPosition::Right, true);
        }
    });
}

int ActivityPremiumInnerViewController::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int ActivityPremiumInnerViewController::numberOfItemsInSection(CollectionView&, int) { return int(activities_.size()); }

CollectionViewCell* ActivityPremiumInnerViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ActivityFeedCollectionViewCell*>(
        collectionView.dequeueReusableCell(ActivityFeedCollectionViewCell::reuseIdentifier, indexPath));
    if (cell && indexPath.row >= 0 && indexPath.row < activities_.size()) cell->configureForActivity(activities_.at(indexPath.row));
    return cell;
}

std::optional<QSizeF> ActivityPremiumInnerViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    return ContentCellSize::contentCellSize(collectionView, ContentCellSize::defaultContentCellTargetWidth(), minimumCardsPerRow);
}

std::optional<EdgeInsets> ActivityPremiumInnerViewController::insetForSectionAtIndex(CollectionView&, int) {
    // The 10 above and 10 below add up to the page's pagerInsets of 20; changing one without the
    // other makes the cards miss the row's height.
    return EdgeInsets{sectionInset, sectionInset, sectionInset, sectionInset};
}

// Unlike the lists, the pager neither uploads a started activity first nor reports a view.
void ActivityPremiumInnerViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= activities_.size()) return;
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading..."), QStringLiteral("loading text")));
    Futures::handleToEnd(
        ActivityManager::sharedInstance().activityDetailsForActivity(activities_.at(indexPath.row), false), this,
        [this](const ActivityManager::ActivityDetails& details) {
            stopActivity(*this);
            // A challenge takes the place of the activity when the details carry one; the
            // QVariant's type tells prepareForSegue which of the two it got.
            performSegue(activityDetailsSegue,
                         details.challenge ? QVariant::fromValue(details.challenge) : QVariant::fromValue(details.activity));
        },
        [this](const Error& error) { showError(*this, error); });
}

void ActivityPremiumInnerViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination());
    auto* details = drawer ? dynamic_cast<ActivityDetailsScreen*>(drawer->topViewController()) : nullptr;
    // A destination that is not a drawer with a details screen on top gets nothing passed.
    if (!details) return;
    if (sender.canConvert<ActivityModelPtr>()) details->setActivity(sender.value<ActivityModelPtr>());
    else if (sender.canConvert<std::shared_ptr<ChallengeModel>>()) details->setChallenge(sender.value<std::shared_ptr<ChallengeModel>>());
}

}  // namespace kuldar
