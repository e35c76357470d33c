/*
 * Embeds a whole controller in a cell and stands between it, its strip of cards and the page.
 * setupWithModel drops the previous controller, makes the new one from the model's kind, gives it
 * the data source and embeds its view. From then on the cell answers the strip's layout questions
 * itself, passes selection and display on to the controller, and reports scrolling to its own
 * delegate.
 */
#include "app/browse/home/NestedContentOuterCollectionViewCell.h"

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QScrollBar>

namespace kuldar {

NestedContentOuterCollectionViewCell::NestedContentOuterCollectionViewCell(QWidget* parent) : ContentCollectionViewCell(parent) {}

// Deletes the controller while this cell is still whole; left to the widget's child clean-up, it
// would outlive this class's members.
NestedContentOuterCollectionViewCell::~NestedContentOuterCollectionViewCell() { prepareForReuse(); }

ContentCollectionViewController* NestedContentOuterCollectionViewCell::contentCollectionViewController() const {
    return contentCollectionViewController_;
}

CollectionView* NestedContentOuterCollectionViewCell::collectionView() const {
    return contentCollectionViewController_ ? contentCollectionViewController_->collectionView() : nullptr;
}

void NestedContentOuterCollectionViewCell::setupWithModel(const NestedModel& model, NavContainerDelegate* navContainerDelegate,
                                                          int /*itemIndex*/, bool enableScrolling) {
    prepareForReuse();
    ViewController* scene = SceneRegistry::shared().instantiate(model.type.storyboardName(), model.type.rawValue());
    auto* controller = qobject_cast<ContentCollectionViewController*>(scene);
    // The cast gives null both for no scene and for one of another type. Deleting null is
    // harmless, and the cell stays empty, since the old controller has already gone.
    if (!controller) {
        delete scene;
        return;
    }
    // The navigation delegate and the data source go in before the view loads, so the controller
    // has both by then. A controller without NestedCollectionProtocol is still embedded, but gets
    // no data source here.
    controller->setNavContainerDelegate(navContainerDelegate);
    if (auto* row = dynamic_cast<NestedCollectionProtocol*>(controller)) row->setupWith(this, model.dataSource, enableScrolling);
    controller->loadViewIfNeeded();
    controller->setParent(contentView());
    controller->lower();
    ViewQuadrilateral::makeFullSizeInView(controller, contentView());
    // Qt hides a widget when its parent changes, so it has to be shown again.
    controller->show();
    watchScrolling(controller->collectionView());
    navContainerDelegate_ = navContainerDelegate;
    // Stored last: until here, selection and display calls find no controller and are dropped.
    contentCollectionViewController_ = controller;
}

void NestedContentOuterCollectionViewCell::prepareForReuse() {
    if (!contentCollectionViewController_) return;
    ContentCollectionViewController* controller = contentCollectionViewController_;
    // Cleared before the teardown, so a call that comes back to this cell during it finds no
    // controller.
    contentCollectionViewController_ = nullptr;
    controller->hide();
    controller->setParent(nullptr);
    delete controller;
}

void NestedContentOuterCollectionViewCell::watchScrolling(CollectionView* strip) {
    if (!strip) return;
    // The connections end with the scroll bar or with this cell, whichever goes first. The weak
    // pointer covers a strip that has gone while its bar still reports.
    const auto report = [this, strip = QPointer<CollectionView>(strip)] {
        if (strip) scrollViewDidScroll(*strip);
    };
    connect(strip->horizontalScrollBar(), &QScrollBar::valueChanged, this, report);
    connect(strip->verticalScrollBar(), &QScrollBar::valueChanged, this, report);
}

std::optional<QSizeF> NestedContentOuterCollectionViewCell::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    return ContentCellSize::contentCellSize(collectionView, ContentCellSize::defaultContentCellTargetWidth(), minimumCardsPerRow,
                                            additionalBottomPadding);
}

// The same gap of 5 is used between lines and between cards. With the inset of 10, two cards side
// by side leave 10 + 5 + 10 = 25 points of the width uncovered.
std::optional<double> NestedContentOuterCollectionViewCell::minimumLineSpacingForSectionAtIndex(CollectionView&, int) {
    return lineSpacing;
}

std::optional<double> NestedContentOuterCollectionViewCell::minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) {
    return lineSpacing;
}

std::optional<EdgeInsets> NestedContentOuterCollectionViewCell::insetForSectionAtIndex(CollectionView&, int) {
    return EdgeInsets{sectionInset, sectionInset, sectionInset, sectionInset};
}

// This cell is the strip's delegate, so the controller learns of a selection only if it is passed
// on here.
void NestedContentOuterCollectionViewCell::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (contentCollectionViewController_) contentCollectionViewController_->didSelectItemAtIndexPath(collectionView, indexPath);
}

void NestedContentOuterCollectionViewCell::willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell,
                                                           const IndexPath& indexPath) {
    if (contentCollectionViewController_) contentCollectionViewController_->willDisplayCell(collectionView, cell, indexPath);
}

void NestedContentOuterCollectionViewCell::scrollViewDidScroll(ScrollView& scrollView) {
    if (NestedContentOuterCollectionViewCellDelegate* watcher = delegate_.get()) watcher->innerScrollViewDidScroll(scrollView);
}

}  // namespace kuldar
