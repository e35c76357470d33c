// The robot picker over the real grid and the robot table: the tap rules, the order and the
// starting selections, the sizes, and the buttons' pictures in every state.
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/browse/picker/EditProgramRobotButtonCell.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// Keeps each type it is told about in order, so an empty list proves that a tap was not reported.
class RecordingRobotsDelegate : public CompatibleRobotsDelegate {
public:
    void robotSelected(int robotType) override { heard.append(robotType); }
    QList<int> heard;
};

class RobotPicker : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        // The page and the grid have the same size, so a position in the grid is also one in the
        // picture, and the expected cell width can be worked out from 330.
        makeWhitePage(page, QSize(330, 360));
        grid = new CollectionView(&page);
        grid->setGeometry(0, 0, 330, 360);
    }
    // The caller has to hold the returned picker for as long as it uses the cells. The page is
    // shown and the grid reloaded and settled before the return, so cellOf() can be called at
    // once.
    std::unique_ptr<CompatibleRobotsDataSource> pickerWithIdentifier(std::optional<int> identifier, bool multiple, bool optional,
                                                                     bool enabled = true) {
        CompatibleRobotsDataSource::Options options;
        options.multipleSelection = multiple;
        options.optionalSelection = optional;
        auto picker = CompatibleRobotsDataSource::initWithSelectedRobotIdentifier(identifier, grid, options, &delegate, enabled);
        page.show();
        grid->reloadData();
        settle();
        return picker;
    }
    // Turns a robot type into its row through the picker's display order. The type must be one
    // that is offered, because indexOf() gives -1 for others.
    EditProgramRobotButtonCell* cellOf(int robotType, const CompatibleRobotsDataSource& picker) const {
        const int row = int(picker.displayOrderTypes().indexOf(robotType));
        return qobject_cast<EditProgramRobotButtonCell*>(grid->cellForItemAtIndexPath({0, row}));
    }

    QWidget page;
    // A child of `page`, which deletes it. This pointer only refers to it.
    CollectionView* grid = nullptr;
    RecordingRobotsDelegate delegate;
};

// One row of the tap table. In `after`, no value means that the tap is refused, while an empty set
// is an accepted tap that leaves nothing chosen.
struct TapCase {
    const char* what;
    QSet<int> selected;
    int tapped;
    bool multiple;
    bool optional;
    std::optional<QSet<int>> after;
};

// The rows amount to three rules. Tapping the only chosen robot is refused unless the picker is
// optional. In a single picker with one robot chosen, tapping another replaces it, so {9} and 3
// give {3}. Otherwise the tap toggles: {9, 3} and 9 give {3} in a multiple picker, and {9, 3} and
// 5 give {9, 3, 5} even in a single one.
TEST_F(RobotPicker, TapsFollowOneTable) {
    const TapCase cases[] = {
        {"the last robot of a picker that needs one stays", {9}, 9, true, false, std::nullopt},
        {"the same in a single picker", {9}, 9, false, false, std::nullopt},
        {"a single picker moves its one robot", {9}, 3, false, false, QSet<int>{3}},
        {"a single optional picker moves it too", {9}, 3, false, true, QSet<int>{3}},
        {"an optional picker lets the last one go", {9}, 9, false, true, QSet<int>{}},
        {"a second robot joins", {9}, 3, true, false, QSet<int>{9, 3}},
        {"one of two leaves", {9, 3}, 9, true, false, QSet<int>{3}},
        {"an empty picker takes the tapped one", {}, 5, false, false, QSet<int>{5}},
        {"two chosen in a single picker: the tap toggles", {9, 3}, 5, false, false, QSet<int>{9, 3, 5}},
    };
    for (const TapCase& c : cases)
        EXPECT_EQ(CompatibleRobotsDataSource::selectionAfterTap(c.selected, c.tapped, c.multiple, c.optional), c.after) << c.what;
}

TEST_F(RobotPicker, OffersTheOwnableModelsInDisplayOrder) {
    auto picker = pickerWithIdentifier(std::nullopt, true, false);
    const QList<int> expected{10, 9, 1, 8, 2, 3, 5, 6, 7};
    EXPECT_EQ(picker->displayOrderTypes(), expected) << "TROV+ is offered as the classic ball robot's family";
    EXPECT_EQ(grid->numberOfItemsInSection(0), 9);
    // Nine robots at three to a row make three rows of 100, and 60 is added to that.
    EXPECT_EQ(CompatibleRobotsDataSource::cellHeight(), 3 * 100 + 60);
    const QRect first = grid->frameForItemAtIndexPath({0, 0});
    // 330 * 0.95 / 3 is 104.5, so a tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(first.width(), 330 * 0.95 / 3, 1);
    EXPECT_EQ(first.height(), 100);
    for (int row = 0; row < 9; ++row) {
        auto* cell = qobject_cast<EditProgramRobotButtonCell*>(grid->cellForItemAtIndexPath({0, row}));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->robotLabel()->text(), RobotTypeDictionary::robotTypeDictionaryForType(expected[row])->name());
    }
}

// A starting robot is matched by identifier, which need not equal its type: identifier 2 selects
// type 1. The selection is compared in display order, so 1 stands before 8 although the robot of
// type 8 was given first.
TEST_F(RobotPicker, StartsFromARobotListOrOneIdentifier) {
    CompatibleRobotsDataSource::Options options;
    const QList<RobotModel> robots{RobotModel::modelForForRobotType(8), RobotModel::modelForForRobotType(4),
                                   RobotModel::modelForForRobotType(9, true)};
    auto listed = CompatibleRobotsDataSource::initWithRobots(robots, grid, options, false, &delegate);
    EXPECT_EQ(listed->selectedRobotTypes(), (QList<int>{1, 8})) << "a virtual robot never matches; identifier 2 is the offered row";
    EXPECT_TRUE(listed->isEnabled());
    // The robot has the offered type 8 but is virtual, so nothing is selected. Passing true for
    // the fourth argument yields a picker that is not enabled, where false above gave an enabled
    // one.
    auto virtualOnly = CompatibleRobotsDataSource::initWithRobots({RobotModel::modelForForRobotType(8, true)}, grid, options, true, &delegate);
    EXPECT_TRUE(virtualOnly->selectedRobotTypes().isEmpty());
    EXPECT_FALSE(virtualOnly->isEnabled());

    EXPECT_EQ(pickerWithIdentifier(9, true, false)->selectedRobotTypes(), QList<int>{9});
    EXPECT_EQ(pickerWithIdentifier(2, true, false)->selectedRobotTypes(), QList<int>{1});
    EXPECT_TRUE(pickerWithIdentifier(9, true, false, false)->selectedRobotTypes().isEmpty()) << "only an enabled picker takes it";
    EXPECT_TRUE(pickerWithIdentifier(std::nullopt, true, false)->selectedRobotTypes().isEmpty());
    // An identifier that fits no offered robot selects nothing, just like no identifier at all.
    EXPECT_TRUE(pickerWithIdentifier(42, true, false)->selectedRobotTypes().isEmpty());
    auto picker = pickerWithIdentifier(9, true, false);
    // Clears the last robot too, although a tap could not do so in this picker, which is not
    // optional.
    picker->deselectAll();
    EXPECT_TRUE(picker->selectedRobotTypes().isEmpty());
}

// Cells are fetched again through cellOf() before each use, because a change of selection updates
// the grid and an earlier cell may no longer stand for that row.
TEST_F(RobotPicker, AButtonPressIsToldAndShown) {
    auto picker = pickerWithIdentifier(9, true, false);
    ASSERT_TRUE(cellOf(9, *picker));
    EXPECT_TRUE(cellOf(9, *picker)->robotButton()->isSelected());
    // 9 is the only chosen robot and the picker needs one, so this tap is refused.
    cellOf(9, *picker)->robotButton()->click();
    EXPECT_TRUE(delegate.heard.isEmpty()) << "the refused tap is not told";
    cellOf(8, *picker)->robotButton()->click();
    settle();
    EXPECT_EQ(delegate.heard, QList<int>{8});
    EXPECT_EQ(picker->selectedRobotTypes(), (QList<int>{9, 8}));
    EXPECT_TRUE(cellOf(8, *picker)->robotButton()->isSelected()) << "the grid shows the new selection";
    // The same button as before, but 8 is chosen now as well, so 9 may leave.
    cellOf(9, *picker)->robotButton()->click();
    settle();
    EXPECT_EQ(picker->selectedRobotTypes(), QList<int>{8});
    EXPECT_FALSE(cellOf(9, *picker)->robotButton()->isSelected());

    // Built on the same grid while the first picker still exists. From here the cells are read
    // through the new one, whose buttons must not take presses.
    auto disabled = pickerWithIdentifier(9, true, false, false);
    EXPECT_FALSE(cellOf(9, *disabled)->robotButton()->isEnabled());
}

// An enabled button uses "White" when selected and "Blue" when not, in both styles. A disabled one
// goes by the style: "Black" in light, "White" in dark.
TEST_F(RobotPicker, EveryButtonHasItsPictureInEveryState) {
    const struct {
        bool selected;
        bool enabled;
        bool dark;
        const char* suffix;
    } states[] = {{false, true, false, "Blue"}, {true, true, false, "White"}, {false, false, false, "Black"}, {false, false, true, "White"},
                  {true, true, true, "White"}, {false, true, true, "Blue"}};
    for (const auto& state : states)
        EXPECT_EQ(EditProgramRobotButtonCell::imageNameFor("kest", state.selected, state.enabled, state.dark), QString("kest") + state.suffix);
    // Builds each name as the buttons do, image name plus suffix, so a picture left out of the
    // bundle shows up here by its name.
    for (int type : RobotTypeDictionary::allValidTypes())
        for (const char* suffix : {"Blue", "White", "Black"}) {
            const QString name = RobotTypeDictionary::robotTypeDictionaryForType(type)->imageName() + suffix;
            EXPECT_FALSE(ImageColor::bundledImageNamed(name).isNull()) << qPrintable(name);
        }
    // The chosen model sits on the blue, the others on the page's white.
    auto picker = pickerWithIdentifier(9, true, false);
    const QImage shot = screenshot(page, "robot-picker");
    for (int type : {9, 8}) {
        SelectRobotButton* button = cellOf(type, *picker)->robotButton();
        // A point 8 pixels in from the left edge at half height lies beside the robot's picture,
        // so it shows the button's background: blue for the chosen 9, white for 8.
        const QPoint inside = button->mapTo(&page, QPoint(8, button->height() / 2));
        EXPECT_TRUE(colorNear(pixel(shot, inside), type == 9 ? QColor(TrovColor::quevBlue()) : QColor(Qt::white))) << type;
    }
}

}  // namespace
}  // namespace kuldar::test
