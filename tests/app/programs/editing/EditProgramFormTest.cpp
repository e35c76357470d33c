// The editor's form, bar and page: its rows and sizes, and what the source it was opened from gives it.
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/programs/editing/EditProgramDetailDataSource.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "tests/app/programs/editing/EditorFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

using Row = EditProgramDetailDataSource::Row;

// Opens the editor on a stored program and checks what the form shows: which rows it has, how
// large they are, what the bar offers and which page is recorded. The form's rows depend on the
// program, while the bar's left button depends on the source passed to open(). Tests that open
// several editors must clear what the previous round left, be it the presented editor or its
// events.
class EditProgramForm : public EditorFixture {};

TEST_F(EditProgramForm, RowsAndSizesWithoutTheRobotsOfAVirtualProgram) {
    // The two cases differ in the program's virtual flag, which takes out the robots row and moves
    // the title from item 2 up to item 1.
    const struct {
        bool virtualEnv;
        QList<Row> rows;
    } cases[] = {{false, {Row::MediaRow, Row::RobotsRow, Row::TitleRow, Row::DescriptionRow}},
                 {true, {Row::MediaRow, Row::TitleRow, Row::DescriptionRow}}};
    for (const auto& each : cases) {
        EditProgramViewController* editor = open(stored("Orbit", "41", each.virtualEnv), EditProgramViewController::FromProgramsList);
        EditProgramDetailDataSource* form = editor->editProgramDataSource();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->rows(), each.rows) << each.virtualEnv;
        CollectionView& grid = *editor->collectionView();
        // The grid has to agree with the data source, or it would ask for a row that does not
        // exist.
        EXPECT_EQ(grid.numberOfItemsInSection(0), each.rows.size());
        const EdgeInsets insets = grid.contentInset();
        EXPECT_EQ((QList<double>{insets.top, insets.left, insets.bottom, insets.right}), (QList<double>{10, 2, 10, 2}));
        // Rows are 12 narrower than the grid: a grid 640 wide gives rows of 628.
        const double width = grid.width() - 12;
        for (int item = 0; item < each.rows.size(); ++item) {
            const std::optional<QSizeF> size = editor->sizeForItemAtIndexPath(grid, {0, item});
            // The size is optional, so its presence is asserted before it is read.
            ASSERT_TRUE(size) << item;
            EXPECT_EQ(size->width(), width) << item;
            const Row row = each.rows.at(item);
            if (row == Row::MediaRow) {
                EXPECT_EQ(size->height(), 225);
            } else if (row == Row::RobotsRow) {
                EXPECT_EQ(size->height(), EditProgramRobotsCell::cellHeight());
            } else if (row == Row::TitleRow) {
                EXPECT_EQ(size->height(), 95);
            } else if (row == Row::DescriptionRow) {
                // A lower bound, unlike the fixed heights above, because a long description may
                // make this row taller.
                EXPECT_GE(size->height(), EditProgramTextViewCell::minimumTextHeight + 15);
            }
        }
        // Closes this editor before the next round presents another over the same base.
        base->dismiss(false);
        settle();
    }
}

TEST_F(EditProgramForm, TheBarFollowsWhereItWasOpenedFrom) {
    for (const int source : {int(EditProgramViewController::FromProgramsList), int(EditProgramViewController::FromDetails)}) {
        // Drops the events of storing and of the previous round, so the page view found below
        // comes from this editor.
        takeEvents();
        EditProgramViewController* editor = open(stored("Zig Zag"), source);
        const QList<BarButtonItem*> left = editor->navigationItem()->leftItems();
        ASSERT_EQ(left.size(), 1);
        // The spoken label tells closing from going back; both variants must also carry an icon.
        EXPECT_EQ(left.first()->accessibilityLabel(), source == 1 ? "Close" : "Back");
        EXPECT_FALSE(left.first()->icon().isNull());
        ASSERT_EQ(editor->navigationItem()->rightItems().size(), 1);
        EXPECT_EQ(editor->navigationItem()->rightItems().first()->title(), "Done");
        EXPECT_EQ(editor->navigationItem()->title(), "Zig Zag");
        const QStringList events = takeEvents();
        // Looks for the page's words alone, in either case, so other properties of the event may
        // change without breaking this test.
        EXPECT_TRUE(events.join(' ').contains("edit details", Qt::CaseInsensitive)) << events.join('|').toStdString();
    }
}

TEST_F(EditProgramForm, Screenshot) {
    ProgramModelPtr program = stored("Lunar Lander");
    EditProgramViewController* editor = open(program, EditProgramViewController::FromProgramsList, {640, 860});
    ASSERT_TRUE(editor);
    screenshot(*window, "edit-program-form");
}

}  // namespace
}  // namespace kuldar::test
