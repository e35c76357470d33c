/*
 * Checks which cards a program's details source offers, how large they are and what the media and
 * creator cells receive. The size test asks the source directly, while the cell tests put the
 * source behind a real grid, let it lay out and read the cells back. Both ways share one grid of
 * fixed size from the fixture, so the expected numbers depend on the width set in SetUp.
 */
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/ProgramDetailsDataSource.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "tests/app/browse/details/DetailsFixture.h"

namespace kuldar {
namespace {

class ProgramDetailsDataSourceTest : public test::DetailsFixture {
protected:
    void SetUp() override {
        DetailsFixture::SetUp();
        // The cards come out 400 wide in this grid, 12 less than its width; changing 412 shifts
        // the expected sizes below.
        grid.resize(412, 800);
    }
    // Dereferences the answer without a check, so ask only for index paths that the source has a
    // size for.
    QSizeF sizeAt(ProgramDetailsDataSource& source, int section, int row) { return *source.sizeForItemAtIndexPath(grid, {section, row}); }
    // The grid showing the source's cards: its media card.
    ContentDetailsMediaPreviewCell* shownMedia(ProgramDetailsDataSource& source) {
        grid.setDataSource(&source);
        grid.reloadData();
        settle();
        return qobject_cast<ContentDetailsMediaPreviewCell*>(grid.cellForItemAtIndexPath({0, 0}));
    }
    // Reads the grid as shownMedia left it, so call that first. The cast gives null when the item
    // has no cell or one of another type, hence the assertions at the callers.
    ContentDetailsCreatorCell* shownCreator() { return qobject_cast<ContentDetailsCreatorCell*>(grid.cellForItemAtIndexPath({0, 1})); }

    CollectionView grid;
};

TEST_F(ProgramDetailsDataSourceTest, ProgramCardsAndTheirSizes) {
    ProgramModelPtr program = storedProgram("Maze");
    // The program lives in the store, so its description is changed inside a store write.
    store->write([&] { program->setContentDescription(QStringLiteral("Drive through the maze without touching a wall.")); });
    ProgramDetailsDataSource source(&grid, program, nullptr, true);
    source.setFooterHeight(60);
    EXPECT_TRUE(source.userPrograms());
    EXPECT_EQ(source.numberOfSectionsInCollectionView(grid), 3);
    EXPECT_EQ(source.numberOfItemsInSection(grid, 0), 2);
    EXPECT_EQ(source.numberOfItemsInSection(grid, 1), 2);
    EXPECT_EQ(source.numberOfItemsInSection(grid, 2), 1);
    // A section past the last one answers zero items.
    EXPECT_EQ(source.numberOfItemsInSection(grid, 3), 0);
    ASSERT_EQ(source.textSections().size(), 2);
    EXPECT_EQ(source.textSections()[0].headerText, "Maze");
    EXPECT_FALSE(source.textSections()[0].descriptionText);
    EXPECT_EQ(source.textSections()[1].headerText, "Description");

    EXPECT_EQ(sizeAt(source, 0, 0), QSizeF(400, 210));
    EXPECT_EQ(sizeAt(source, 0, 1), QSizeF(400, 80));
    // The footer's height is the 60 set above, handed through unchanged.
    EXPECT_EQ(sizeAt(source, 2, 0), QSizeF(400, 60));
    EXPECT_EQ(sizeAt(source, 1, 0).width(), 400);
    // The row with the description's text must be taller than the title row, so its height follows
    // the content.
    EXPECT_GT(sizeAt(source, 1, 1).height(), sizeAt(source, 1, 0).height());

    // No description: one text card; content that is no program gets a square media card.
    auto shared = ContentModel::fromJson(QJsonObject{{"id", "7"}, {"title", "Photo"}});
    // The same source takes new content in place, and counts and sizes follow at once: the second
    // text card goes, and the media card grows from 210 high to 400, equal to its width.
    source.updateContent(shared);
    EXPECT_EQ(source.numberOfItemsInSection(grid, 1), 1);
    EXPECT_EQ(sizeAt(source, 0, 0), QSizeF(400, 400));
}

// One program with a remote picture and a local asset yields a single media record carrying the
// link, the local path and the asset id together, leaving the choice between them to the cell.
TEST_F(ProgramDetailsDataSourceTest, MediaAndCreatorCards) {
    ProgramModelPtr program = storedProgram("Photo Program", 0, url("/red.png"));
    program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(path("photo.png")), QStringLiteral("asset-1"), PHAssetInfo::Image));
    ProgramDetailsDataSource source(&grid, program, nullptr, false);
    auto* media = shownMedia(source);
    ASSERT_NE(media, nullptr);
    ASSERT_EQ(media->contentMedia().size(), 1);
    // The media entry is a variant of a record or a ready image; get_if gives null for the other
    // kind, so the assertion must come before the fields are read.
    const auto* item = std::get_if<ContentDetailsMediaModel>(&media->contentMedia()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->remoteLink, url("/red.png"));
    EXPECT_EQ(item->localPath, QUrl::fromLocalFile(path("photo.png")).toString());
    EXPECT_EQ(item->localAssetId, "asset-1");
    EXPECT_FALSE(item->isVideo);

    auto* creator = shownCreator();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->creator(), std::static_pointer_cast<ContentCreator>(program));
    EXPECT_TRUE(creator->outlets().activityCodeContainerView->isHidden());
}

// Another's shared Draw program without a picture of its own: its canvas's picture, and its
// owner as the service names them, never the one signed in.
TEST_F(ProgramDetailsDataSourceTest, ASharedProgramShowsItsCanvasPictureAndItsOwner) {
    ProgramModelPtr shared = ProgramModel::fromJson(QJsonObject{{"id", "310"}, {"title", "Shared spiral"}, {"program_type", "draw"},
                                                                {"kid_or_parent", "Pat Olsen"}});
    shared->setContentType(ProgramModel::ContentTypeDetails);
    ProgramDetailsDataSource source(&grid, shared, nullptr, false);
    auto* media = shownMedia(source);
    ASSERT_NE(media, nullptr);
    ASSERT_EQ(media->contentMedia().size(), 1);
    // With no picture address to pass on, the entry is the variant's image kind, compared by its
    // pixels with the bundled picture.
    const auto* picture = std::get_if<Image>(&media->contentMedia()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels(), ImageColor::bundledImageNamed("defaultProgramDraw").pixels());
    auto* creator = shownCreator();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->outlets().ownerLabel->text(), "Pat Olsen");
}

}  // namespace
}  // namespace kuldar
