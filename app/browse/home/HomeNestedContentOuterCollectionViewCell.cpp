/*
 * Lays a left and a right arrow over a row's strip of cards and turns a press into a scroll by
 * about one view. A press picks the outermost card in view and posts a scroll to the main queue
 * that brings this card to the opposite edge. Cards entering or leaving view then report back
 * through the display calls, which decide again which arrows show. Setup has to let the base put
 * the row controller's view in first, because the arrows are raised over it afterwards and their
 * state is read from its strip.
 */
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"

#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "link/platform/MainQueue.h"

#include <algorithm>

namespace kuldar {

namespace {

// The button starts hidden, so no arrow shows until updatePageButtons or a display call finds
// cards beyond that end.
Button* arrowButton(QWidget* parent) {
    auto* button = new Button(parent);
    button->setFixedSize(HomeNestedContentOuterCollectionViewCell::arrowWidth, HomeNestedContentOuterCollectionViewCell::arrowHeight);
    button->hide();
    return button;
}

// The two presses take first() and last() as the leftmost and rightmost cards, which holds only
// once the paths are sorted.
QList<IndexPath> sortedVisible(const CollectionView& strip) {
    QList<IndexPath> visible = strip.visibleIndexPaths();
    std::sort(visible.begin(), visible.end());
    return visible;
}

}  // namespace

HomeNestedContentOuterCollectionViewCell::HomeNestedContentOuterCollectionViewCell(QWidget* parent)
    : NestedContentOuterCollectionViewCell(parent) {
    leftPageButton_ = arrowButton(contentView());
    rightPageButton_ = arrowButton(contentView());
    connect(leftPageButton_, &QAbstractButton::clicked, this, &HomeNestedContentOuterCollectionViewCell::pressedLeftPageButton);
    connect(rightPageButton_, &QAbstractButton::clicked, this, &HomeNestedContentOuterCollectionViewCell::pressedRightPageButton);
    // Called by hand once both buttons exist, because it dereferences them. Inside a constructor
    // the call reaches this class's version, even for a subclass that overrides it.
    awakeFromNib();
}

Button* HomeNestedContentOuterCollectionViewCell::leftPageButton() const { return leftPageButton_; }

Button* HomeNestedContentOuterCollectionViewCell::rightPageButton() const { return rightPageButton_; }

void HomeNestedContentOuterCollectionViewCell::awakeFromNib() {
    leftPageButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Cycle Through Content Left"), QStringLiteral("Accessibility Label for Left Page button")));
    rightPageButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Cycle Through Content Right"), QStringLiteral("Accessibility Label for Right Page button")));
}

void HomeNestedContentOuterCollectionViewCell::setupWithModel(const NestedModel& model, NavContainerDelegate* navContainerDelegate,
                                                              int itemIndex, bool /*enableScrolling*/) {
    // The caller's scrolling flag is dropped and the base gets false. The images depend on the row
    // index alone, so they can be set before the base runs, while placing and updating the arrows
    // has to wait for it.
    setupPageButtonsWithItemIndex(itemIndex);
    NestedContentOuterCollectionViewCell::setupWithModel(model, navContainerDelegate, itemIndex, false);
    // The row controller's view went beneath the arrows.
    placeButtons();
    updatePageButtons();
}

void HomeNestedContentOuterCollectionViewCell::setupPageButtonsWithItemIndex(int itemIndex) {
    // Row 3 gets the pink pair, ending in "PinkL" and "PinkR", and row 2 the purple one. Setting
    // both images on each setup also replaces those a reused cell had from another row.
    const QString family = itemIndex % 2 != 0 ? QStringLiteral("componentHorizontalScrollPink") : QStringLiteral("componentHorizontalScrollPurple");
    leftPageButton_->setImage(ImageColor::bundledImageNamed(family + QLatin1Char('L')));
    rightPageButton_->setImage(ImageColor::bundledImageNamed(family + QLatin1Char('R')));
}

void HomeNestedContentOuterCollectionViewCell::updatePageButtons() {
    CollectionView* strip = collectionView();
    // Without a strip or a data source the arrows keep the state they have.
    if (!strip || !contentCollectionViewController()->contentDataSource()) return;
    const int count = strip->numberOfItemsInSection(0);
    const QList<IndexPath> visible = strip->visibleIndexPaths();
    // Of 8 cards with rows 2 to 4 in view, neither row 0 nor row 7 shows, so both arrows do; with
    // rows 5 to 7 in view the right one hides. With nothing in view both hide, which also covers
    // an empty strip, where count - 1 would be -1.
    leftPageButton_->setHidden(visible.isEmpty() || visible.contains(IndexPath{0, 0}));
    rightPageButton_->setHidden(visible.isEmpty() || visible.contains(IndexPath{0, count - 1}));
}

void HomeNestedContentOuterCollectionViewCell::willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell,
                                                               const IndexPath& indexPath) {
    displayChanged(collectionView, cell, indexPath, true);
}

void HomeNestedContentOuterCollectionViewCell::didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell,
                                                                    const IndexPath& indexPath) {
    displayChanged(collectionView, cell, indexPath, false);
}

// A card coming into view hides the arrow of its end; one leaving shows it again.
void HomeNestedContentOuterCollectionViewCell::displayChanged(CollectionView& collectionView, CollectionViewCell& cell,
                                                              const IndexPath& indexPath, bool showing) {
    // While the loading card comes or goes there is nothing to page through, so both arrows hide
    // whatever the visible paths say.
    if (qobject_cast<LoadingCollectionViewCell*>(&cell)) {
        leftPageButton_->hide();
        rightPageButton_->hide();
        return;
    }
    // The visible paths give both arrows a state first, then the card this call is about overrides
    // the arrow at its own end. In a strip of one card row 0 takes the first branch, so the right
    // arrow keeps what updatePageButtons gave it.
    updatePageButtons();
    if (!contentCollectionViewController() || !contentCollectionViewController()->contentDataSource()) return;
    if (indexPath.row == 0)
        leftPageButton_->setHidden(showing);
    else if (indexPath.row == collectionView.numberOfItemsInSection(indexPath.section) - 1)
        rightPageButton_->setHidden(showing);
}

void HomeNestedContentOuterCollectionViewCell::pressedLeftPageButton() {
    CollectionView* strip = collectionView();
    if (!strip) return;
    const QList<IndexPath> visible = sortedVisible(*strip);
    if (visible.isEmpty()) return;
    const IndexPath first = visible.first();
    // With rows 3 to 5 in view, row 3 goes to the right edge, so rows 1 to 3 show if three cards
    // fit.
    scrollLater(IndexPath{first.section, std::max(first.row, 0)}, true);
}

void HomeNestedContentOuterCollectionViewCell::pressedRightPageButton() {
    CollectionView* strip = collectionView();
    if (!strip) return;
    const QList<IndexPath> visible = sortedVisible(*strip);
    if (visible.isEmpty()) return;
    const IndexPath last = visible.last();
    // The mirror of the left press: with rows 3 to 5 in view, row 5 goes to the left edge. The
    // count is read at the press, so the target never lies past the last item counted then.
    const int lastItem = strip->numberOfItemsInSection(last.section) - 1;
    scrollLater(IndexPath{last.section, std::min(last.row, lastItem)}, false);
}

// The edge card stays in view on the other side.
void HomeNestedContentOuterCollectionViewCell::scrollLater(const IndexPath& target, bool toRightEdge) {
    // The cell may be destroyed before the queue runs the block, so it is held weakly. The strip
    // is looked up again inside for the same reason instead of being captured.
    QPointer<HomeNestedContentOuterCollectionViewCell> self(this);
    MainQueue::shared().post([self, target, toRightEdge] {
        if (!self) return;
        if (CollectionView* strip = self->collectionView())
            strip->scrollToItemAtIndexPath(target, toRightEdge ? CollectionView::ScrollPosition::Right : CollectionView::ScrollPosition::Left,
                                           true);
    });
}

void HomeNestedContentOuterCollectionViewCell::resizeEvent(QResizeEvent* event) {
    NestedContentOuterCollectionViewCell::resizeEvent(event);
    placeButtons();
}

// At the two sides of the strip, halfway down, above the row controller's view.
void HomeNestedContentOuterCollectionViewCell::placeButtons() {
    const QRect area = contentView()->rect();
    // In an area 400 wide and 200 high the arrows stand at y = (200 - 64) / 2 = 68 and the right
    // one at x = 368. An area smaller than an arrow would give negative positions, which are
    // clamped to 0.
    const int y = std::max(0, (area.height() - arrowHeight) / 2);
    leftPageButton_->move(0, y);
    rightPageButton_->move(std::max(0, area.width() - arrowWidth), y);
    // Moving a widget leaves its stacking order alone, so without raising, a view added after the
    // buttons would cover them.
    leftPageButton_->raise();
    rightPageButton_->raise();
}

}  // namespace kuldar
