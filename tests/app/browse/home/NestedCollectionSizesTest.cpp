// The sizes that fit whole rows into view: the formula of a list of rows, and the wrap of one
// row's items into lines, with the narrow and empty cases that must not divide by zero or lose a
// spacing.
#include "app/browse/home/NestedCollectionSizes.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// A list whose item count the test sets.
class CountedSource : public ContentCollectionDataSource {
public:
    int sections = 1;
    int items = 0;
    int numberOfItems() const override { return items; }
    int numberOfSectionsInCollectionView(CollectionView&) override { return sections; }
};

struct FlowAnswers : CollectionViewDelegateFlowLayout {
    double header = 50;
    double lineSpacing = 5;
    double interitemSpacing = 5;
    EdgeInsets inset;
    std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView&, int) override { return QSizeF(0, header); }
    std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView&, int) override { return QSizeF(0, 0); }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, int) override { return lineSpacing; }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) override { return interitemSpacing; }
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int) override { return inset; }
};

TEST(NestedCollectionSizes, AListOfRowsCountsSpacingsCardsAndHeadersUnlessIgnored) {
    CollectionView list;
    // Two cards of 160 fit beside each other in 345 points: each is 200 high.
    list.resize(345, 600);
    CountedSource source;
    source.sections = 3;
    FlowAnswers flow;
    EXPECT_EQ(NestedCollectionSizes::fullSizeWithSection(list, &source, &flow, 0), QSizeF(345, 760));
    EXPECT_EQ(NestedCollectionSizes::fullSizeWithSection(list, &source, &flow, 0, true), QSizeF(345, 610));
    EXPECT_EQ(NestedCollectionSizes::fullSizeWithSection(list, nullptr, &flow, 0), QSizeF(0, 0));
    // Without flow answers only the cards count.
    EXPECT_EQ(NestedCollectionSizes::fullSizeWithSection(list, &source, nullptr, 0), QSizeF(345, 600));
}

TEST(NestedCollectionSizes, OneRowWrapsItsItemsIntoLinesOfCards) {
    CollectionView list;
    list.resize(800, 600);
    CountedSource source;
    FlowAnswers flow;
    // At 800 points three cards of 256 stand in a line, each 296 high plus the extra 4.
    const double card = 300;
    struct Case {
        double width;
        double insetSides;
        int items;
        double height;
    };
    const Case cases[] = {
        {800, 0, 5, 50 + 2 * card + 5},
        {800, 0, 6, 50 + 2 * card + 5},
        {800, 0, 7, 50 + 3 * card + 10},
        // No items, no lines, and no spacing taken away.
        {800, 0, 0, 50},
        // Not even one whole card fits between the insets: one card a line.
        {800, 300, 3, 50 + 3 * card + 10},
    };
    for (const Case& c : cases) {
        source.items = c.items;
        flow.inset = EdgeInsets{0, c.insetSides, 0, c.insetSides};
        EXPECT_EQ(NestedCollectionSizes::fullyExpandedSizeWithSection(list, &source, &flow, 0, c.width, 4), QSizeF(c.width, c.height))
            << c.items << " items, insets " << c.insetSides;
    }
    CollectionViewDataSource* notAList = nullptr;
    EXPECT_EQ(NestedCollectionSizes::fullyExpandedSizeWithSection(list, notAList, &flow, 0, 800, 0), QSizeF(0, 0));
}

}  // namespace
}  // namespace kuldar
