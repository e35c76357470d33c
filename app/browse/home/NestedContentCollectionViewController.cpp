/*
 * The base of pages that stack rows of cards in one outer vertical collection, one section per row
 * and one item per section. It acts as the collection's data source and delegate, supplying
 * default sizes, headers and a plain cell that a page can override. A refresh starts from the pull
 * control and runs the page's refreshAllData; finishedRefreshing later stops the spinners. The
 * spinning state is a flag on the page, because headers are reused and cannot keep it themselves.
 */
#include "app/browse/home/NestedContentCollectionViewController.h"

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/home/NestedCollectionSizes.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>

namespace kuldar {

NestedContentCollectionViewController::NestedContentCollectionViewController(QWidget* parent) : AppViewController(parent) {
    outerCollectionView_ = new CollectionView(this);
    ViewQuadrilateral::makeFullSizeInView(outerCollectionView_, this);
    // The band the rows' headers stand on, between the rows' own lists, and round what a page lays
    // over its list (a class's banner).
    NamedColorRole::follow(this, QPalette::Window, QStringLiteral("nestedHeaderBackgroundColor"));
    // The viewport is a widget of its own inside the list, so it follows the colour role as well
    // as the page.
    NamedColorRole::follow(outerCollectionView_->viewport(), QPalette::Window, QStringLiteral("nestedHeaderBackgroundColor"));
    outerCollectionView_->registerClass<CollectionViewCell>(plainCellIdentifier);
    outerCollectionView_->setDataSource(this);
    outerCollectionView_->setDelegate(this);
}

RefreshControl* NestedContentCollectionViewController::refreshControl() const { return outerCollectionView_->refreshControl(); }

void NestedContentCollectionViewController::addRefreshControl() {
    auto* control = new RefreshControl;
    control->setTintColor(QColor(TrovColor::quevBlue()));
    // refreshAllData is virtual, so a pull runs the page's own version. With this as the context
    // object, Qt drops the connection when the page is destroyed.
    connect(control, &RefreshControl::valueChanged, this, [this] { refreshAllData(); });
    outerCollectionView_->setRefreshControl(control);
}

// A section's single item holds the whole strip. The size calculation relies on this, since it
// counts one card height per section.
int NestedContentCollectionViewController::numberOfItemsInSection(CollectionView&, int) { return 1; }

std::optional<QSizeF> NestedContentCollectionViewController::sizeForItemAtIndexPath(CollectionView& collectionView,
                                                                                   const IndexPath& indexPath) {
    // The page passes itself as data source and delegate, so the calculation calls back for the
    // section count, header, footer, spacing and insets. It does not ask for item sizes, which
    // would lead straight back here. The result covers all sections together, not just the one at
    // indexPath.
    return NestedCollectionSizes::fullSizeWithSection(collectionView, this, this, indexPath.section);
}

std::optional<QSizeF> NestedContentCollectionViewController::referenceSizeForHeaderInSection(CollectionView& collectionView, int) {
    return QSizeF(collectionView.width(), headerHeight);
}

std::optional<QSizeF> NestedContentCollectionViewController::referenceSizeForFooterInSection(CollectionView& collectionView, int) {
    return QSizeF(collectionView.width(), 0);
}

std::optional<double> NestedContentCollectionViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) {
    return lineSpacing;
}

CollectionViewCell* NestedContentCollectionViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                                  const IndexPath& indexPath) {
    return collectionView.dequeueReusableCell(plainCellIdentifier, indexPath);
}

void NestedContentCollectionViewController::finishedRefreshing() {
    // Cleared before the views are touched, so that a header set up from now on does not start
    // spinning again.
    refreshButtonSpinning_ = false;
    const IndexPath first{0, 0};
    // The first section may show a filter bar as its cell or a refresh button in its header.
    // Either may be absent or scrolled away; the casts then give null and the step is skipped.
    if (auto* bar = qobject_cast<FilterReusableView*>(outerCollectionView_->cellForItemAtIndexPath(first))) bar->finishedRefreshing();
    auto* header = qobject_cast<NestedContentHeaderReusableView*>(
        outerCollectionView_->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, first));
    if (header && header->refreshButton()) header->refreshButton()->endRefreshing();
}

// Only the first section's header shows the button. A reused header may still be spinning from its
// time at section 0, so the other case stops it explicitly instead of leaving it alone.
void NestedContentCollectionViewController::showRefreshButton(NestedContentHeaderReusableView& header, int section) const {
    RefreshButton* button = header.refreshButton();
    header.showRefreshButton(section == 0);
    if (!button) return;
    if (section == 0 && refreshButtonSpinning_) button->beginRefreshing();
    else button->endRefreshing();
}

ReusableCell* NestedContentCollectionViewController::rowHeader(CollectionView& collectionView, const QString& kind,
                                                              const IndexPath& indexPath, const QList<NestedModel>& rows) {
    auto* header = qobject_cast<NestedContentHeaderReusableView*>(
        collectionView.dequeueReusableSupplementaryView(kind, NestedContentHeaderReusableView::reuseIdentifier, indexPath));
    // When no header of the expected class comes back, the collection still gets a view, a blank
    // one.
    if (!header) return new ReusableCell;
    // A page can have more sections than rows, for instance one section for a message while the
    // row list is empty. Such a section gets a blank title and no close button, but section 0
    // keeps its refresh button.
    const bool isRow = indexPath.section < rows.size();
    if (isRow)
        header->titleLabel()->setText(rows.at(indexPath.section).type.title());
    else
        header->titleLabel()->clear();
    header->setDelegate(this);
    // Set both ways on every pass, since a reused header may have belonged to the getting-started
    // row before.
    header->showCloseButton(isRow && rows.at(indexPath.section).type == NestedModelType::gettingStartedActivities);
    showRefreshButton(*header, indexPath.section);
    return header;
}

CollectionViewCell* NestedContentCollectionViewController::noInternetConnectionCell(const IndexPath& indexPath) {
    // The text tells the user to pull, which needs the control from addRefreshControl; the
    // constructor does not add it.
    return messageCell(indexPath, Macros::trovString(QStringLiteral("No Internet Connection"), QStringLiteral("No internet connection title")),
                       Macros::trovString(QStringLiteral("Check your connection and pull to refresh."),
                                          QStringLiteral("No programs found message when using filter")));
}

CollectionViewCell* NestedContentCollectionViewController::messageCell(const IndexPath& indexPath, const QString& title, const QString& message) {
    CollectionViewCell* cell = outerCollectionView_->dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath);
    if (auto* empty = qobject_cast<EmptyCollectionViewCell*>(cell)) empty->configureWithTitleLabel(title, message);
    return cell;
}

QSizeF NestedContentCollectionViewController::fullSizeWithSection(int section, bool ignoreHeaders) {
    // Ignoring the headers leaves out one header height per section: 3 sections with headers of 40
    // come out 120 lower.
    return NestedCollectionSizes::fullSizeWithSection(*outerCollectionView_, this, this, section, ignoreHeaders);
}

}  // namespace kuldar
