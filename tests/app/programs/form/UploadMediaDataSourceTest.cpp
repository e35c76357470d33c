// The media-upload form over the real grid: its five rows, their sizes and what each edits.
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/programs/form/EditProgramMediaCell.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/programs/form/UploadMediaDataSource.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "tests/app/programs/form/ProgramFormFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// Lays the upload form out in a real CollectionView and checks the rows' sizes, their cells and
// what taps change. The fixture makes a grid, a program and the data source that joins them, with
// RecordingActions noting the two media taps as words. Content reaches the cells when the grid
// reloads, so a change to the program needs reloadData() and settle() before a cell is looked up.
// Edits go the other way and are read back from the program itself.
class RecordingActions : public UploadMediaDataSourceActions {
public:
    void mediaCellDidTapUploadMediaFromSender(QWidget*) override { heard.append("upload"); }
    void mediaCellDidTapContentFromSender(QWidget*) override { heard.append("content"); }
    void textViewCellDidBeginEditing(EditProgramTextViewCell*) override {}
    void textViewCellDidFinishEditing(EditProgramTextViewCell*) override {}
    void textFieldCellDidBeginEditing(EditProgramTextFieldCell*) override {}
    QStringList heard;
};

class UploadForm : public ProgramFormFixture {
protected:
    void SetUp() override {
        ProgramFormFixture::SetUp();
        grid = new CollectionView(root);
        // The width of 600 is what the expected sizes and positions below are worked out from.
        grid->setGeometry(0, 0, 600, 1500);
        grid->show();
        content = program("Square Dance");
        content->setContentDescription("Four turns and back home.");
        form = UploadMediaDataSource::initWithCollectionView(grid, content, &actions, true);
        // This becomes the height of the last row, 65 in the expected sizes, and is set before the
        // load so the first layout already has it.
        form->setFooterHeight(65);
        grid->reloadData();
        settle();
    }
    void TearDown() override {
        // The form was built over the grid, a child of the base fixture's root, so it is released
        // before the base's own teardown runs.
        form.reset();
        ProgramFormFixture::TearDown();
    }
    template <typename T>
    T* cellAt(int row) const {
        // Gives null both when the row has no cell and when its cell is of another type, so one
        // check covers the two.
        return qobject_cast<T*>(grid->cellForItemAtIndexPath({0, row}));
    }

    CollectionView* grid = nullptr;
    std::shared_ptr<ProgramModel> content;
    RecordingActions actions;
    std::unique_ptr<UploadMediaDataSource> form;
};

TEST_F(UploadForm, FiveRowsInOrderWithTheirSizes) {
    EXPECT_EQ(grid->numberOfItemsInSection(0), 5);
    EXPECT_TRUE(form->isSelfAssigned());
    // The grid's 600 less the left and right insets of 2 checked further down: 596.
    const double width = 600 - 4;
    const double robotsHeight = EditProgramRobotsCell::cellHeight();
    // The 0 for row 3 is a filler that the loop skips, as that height follows the text.
    const QList<QSizeF> sizes{{width, 225}, {width, robotsHeight}, {width, 95}, {width, 0}, {width, 65}};
    for (int row = 0; row < 5; ++row) {
        const std::optional<QSizeF> size = form->sizeForItemAtIndexPath(*grid, {0, row});
        ASSERT_TRUE(size) << row;
        EXPECT_EQ(size->width(), width) << row;
        if (row != 3) {
            EXPECT_EQ(size->height(), sizes[row].height()) << row;
        }
    }
    // Just a lower bound, 140, and the dereference relies on the loop having asserted a size for
    // row 3.
    EXPECT_GE(form->sizeForItemAtIndexPath(*grid, {0, 3})->height(), 125 + 15) << "the description is fitted";
    const EdgeInsets insets = *form->insetForSectionAtIndex(*grid, 0);
    EXPECT_EQ(insets.top, 10);
    EXPECT_EQ(insets.left, 2);
    EXPECT_EQ(insets.bottom, 10);
    EXPECT_EQ(insets.right, 2);
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 0}).topLeft(), QPoint(2, 10));

    auto* media = cellAt<EditProgramMediaCell>(0);
    auto* robots = cellAt<EditProgramRobotsCell>(1);
    auto* title = cellAt<EditProgramTextFieldCell>(2);
    auto* description = cellAt<EditProgramTextViewCell>(3);
    ASSERT_TRUE(media && robots && title && description);
    EXPECT_TRUE(cellAt<ContentDetailsSpacerCell>(4));
    EXPECT_EQ(robots->titleLabel()->text(), "Compatible Robots");
    EXPECT_EQ(title->titleLabel()->text(), "Title");
    EXPECT_EQ(title->textField()->text(), "Square Dance");
    EXPECT_EQ(description->titleLabel()->text(), "Description");
    EXPECT_EQ(description->backgroundCardViewBottomConstraint(), 0) << "not the last card";
    media->uploadAreaTapped();
    // Comparing the whole list also shows that the tap was reported once and not as a content tap.
    EXPECT_EQ(actions.heard, QStringList{"upload"});
    screenshot(*grid, "upload-media-form");
}

TEST_F(UploadForm, TheRobotGridLetsEveryRobotGo) {
    const QList<int> types = typesOfDistinctIdentifiers();
    // The grid was loaded in SetUp without these robots, so it has to load again to show them as
    // chosen.
    content->setRobots({RobotModelRecord::modelForForRobotType(types.at(0)), RobotModelRecord::modelForForRobotType(types.at(1))});
    grid->reloadData();
    settle();
    auto* robots = cellAt<EditProgramRobotsCell>(1);
    ASSERT_TRUE(robots);
    EXPECT_TRUE(robots->robotDataSource()->options().optionalSelection);
    // A copy of the selection, since the taps in the loop change the one it came from.
    const QList<int> chosen = robots->robotDataSource()->selectedRobotTypes();
    ASSERT_EQ(chosen.size(), 2);
    for (int type : chosen) robots->robotDataSource()->robotButtonTapped(type);
    // The second tap takes off the last robot, which optionalSelection allows, and the program
    // itself must end up empty.
    EXPECT_TRUE(content->robots().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
