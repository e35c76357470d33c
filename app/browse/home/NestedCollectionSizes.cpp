/*
 * Computes how much room a grid needs to show its rows whole, either as a list with one line of
 * cards per section or as one section wrapped into several lines. Both sizes combine a card size
 * from ContentCellSize with the header, footer, spacing and insets the delegate reports. The data
 * source and delegate are passed in and asked afresh on each call, and negative results are
 * clamped to 0.
 */
#include "app/browse/home/NestedCollectionSizes.h"

#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/ContentCollectionViewDelegate.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

constexpr unsigned minimumCards = 2;

struct SectionMetrics {
    double header = 0;
    double footer = 0;
    double lineSpacing = 0;
    double interitemSpacing = 0;
    EdgeInsets inset;
};

// A null delegate, or one that is no flow layout delegate, gives zeros throughout, as does each
// value the delegate leaves unset.
SectionMetrics metricsOf(CollectionView& collectionView, CollectionViewDelegate* delegate, int section) {
    SectionMetrics metrics;
    auto* flow = dynamic_cast<CollectionViewDelegateFlowLayout*>(delegate);
    if (!flow) return metrics;
    metrics.header = flow->referenceSizeForHeaderInSection(collectionView, section).value_or(QSizeF()).height();
    metrics.footer = flow->referenceSizeForFooterInSection(collectionView, section).value_or(QSizeF()).height();
    metrics.lineSpacing = flow->minimumLineSpacingForSectionAtIndex(collectionView, section).value_or(0);
    metrics.interitemSpacing = flow->minimumInteritemSpacingForSectionAtIndex(collectionView, section).value_or(0);
    metrics.inset = flow->insetForSectionAtIndex(collectionView, section).value_or(EdgeInsets{});
    return metrics;
}

}  // namespace

QSizeF NestedCollectionSizes::fullSizeWithSection(CollectionView& collectionView, CollectionViewDataSource* dataSource,
                                                  CollectionViewDelegate* delegate, int section, bool ignoreHeaders) {
    if (!dataSource) return {0, 0};
    const int sections = dataSource->numberOfSectionsInCollectionView(collectionView);
    const double width = collectionView.width();
    double card = ContentCellSize::contentCellSize(collectionView, ContentCellSize::defaultContentCellTargetWidth(), minimumCards).height();
    // A content list's delegate can make its cards taller; the offset is added to the card and so
    // counts once per section.
    if (auto* screen = dynamic_cast<ContentCollectionViewDelegate*>(delegate)) card += screen->heightOffset().value_or(0);
    const SectionMetrics m = metricsOf(collectionView, delegate, section);
    // The metrics of the one section asked about stand for all sections. With 3 sections, cards of
    // 200, headers of 40, spacing of 10 and no footers or insets, the height is 20 + 600 + 120 =
    // 740. With no sections the spacing term turns negative, hence the clamp below.
    const double height = m.inset.top + m.inset.bottom + m.lineSpacing * (sections - 1) + card * sections + m.footer * sections +
                          (ignoreHeaders ? 0 : m.header * sections);
    return {std::max(width, 0.0), std::max(height, 0.0)};
}

QSizeF NestedCollectionSizes::fullyExpandedSizeWithSection(CollectionView& collectionView, CollectionViewDataSource* dataSource,
                                                           CollectionViewDelegate* delegate, int section, double width,
                                                           double additionalCellHeight) {
    // The item count comes from ContentCollectionDataSource, so a null source or one of another
    // kind yields an empty size.
    auto* content = dynamic_cast<ContentCollectionDataSource*>(dataSource);
    if (!content) return {0, 0};
    const int items = content->numberOfItems();
    const QSizeF card = ContentCellSize::contentCellSizeWithSize(QSizeF(width, collectionView.height()),
                                                                 ContentCellSize::defaultContentCellTargetWidth(), minimumCards,
                                                                 additionalCellHeight);
    const SectionMetrics m = metricsOf(collectionView, delegate, section);
    // A line of n cards has only n - 1 gaps, so one extra gap is added to make each card count as
    // card plus gap. At width 1000 without insets, cards of 240 and gaps of 10 give 1010 / 250,
    // which is 4 cards.
    const double across = width - m.inset.left - m.inset.right + m.interitemSpacing;
    // However narrow the width, a line holds one card, so the count never divides by zero.
    const double step = card.width() + m.interitemSpacing;
    const int perLine = step > 0 ? std::max(1, int(std::floor(across / step))) : 1;
    // Rounds up: 9 items at 4 per line make 3 lines, and 0 items make none. The spacing term below
    // then clamps its gap count to 0.
    const int lines = (items + perLine - 1) / perLine;
    const double height = m.inset.top + m.inset.bottom + m.header + m.footer + card.height() * lines +
                          m.lineSpacing * std::max(lines - 1, 0);
    return {std::max(width, 0.0), std::max(height, 0.0)};
}

}  // namespace kuldar
