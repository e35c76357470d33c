// The program-kind and robot rows of the filter screen as the new-program sheet uses them: the
// kind a word selects, what a tap reports with and without deselection, and the robot row's
// picker, its identifiers and its disabled form.
#include "app/browse/filters/FilterProgramTypeCell.h"
#include "app/browse/filters/FilterRobotCell.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/browse/picker/EditProgramRobotButtonCell.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include <QLabel>
#include <QStringList>

namespace kuldar::test {
namespace {

// Both delegates write to one list, so a test sees the order of reports as well as their text. A
// missing word is written as "none" and a missing robot as -1; the word "block" with the virtual
// flag set becomes "block virtual".
class RecordingKindAndRobot : public FilterProgramTypeDelegate, public RobotDelegate {
public:
    void programTypeSelected(const std::optional<QString>& type, bool virtualEnv) override {
        heard.append(type.value_or("none") + (virtualEnv ? " virtual" : ""));
    }
    void robotSelected(std::optional<int> identifier) override { heard.append(QString("robot %1").arg(identifier.value_or(-1))); }
    QStringList heard;
};

class FilterCells : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        makeWhitePage(page, QSize(380, 480));
    }
    // The page is the cell's parent and owns it. The delegate is connected before a test
    // configures the cell, so a report made while configuring would show up in owner.heard.
    FilterProgramTypeCell* kindCell(bool showsVirtual) {
        auto* cell = new FilterProgramTypeCell(&page);
        cell->setGeometry(0, 0, 380, FilterProgramTypeCell::height);
        cell->setDelegate(&owner);
        cell->setShowsVirtualBot(showsVirtual);
        page.show();
        cell->show();
        return cell;
    }
    // Puts the row at y 110 and configures it once it is shown. settle() runs before the cell is
    // returned, because the tests go straight on to look for buttons inside the nested collection
    // view.
    FilterRobotCell* robotCell(std::optional<int> identifier, bool enabled) {
        auto* cell = new FilterRobotCell(&page);
        cell->setGeometry(0, 110, 380, FilterRobotCell::cellHeight());
        cell->setRobotDelegateId(&owner);
        page.show();
        cell->show();
        cell->configureForNewProgramDefaultRobot(identifier, "Choose Compatible Robots", enabled);
        settle();
        return cell;
    }
    // Turns a robot type into its row through the data source's display order, since the rows are
    // not numbered by type. A type outside that order gives row -1, and the result is null where
    // no cell of the expected class is found, so callers assert on it first.
    static SelectRobotButton* buttonOf(FilterRobotCell& cell, int robotType) {
        const int row = int(cell.robotDataSource()->displayOrderTypes().indexOf(robotType));
        auto* item = qobject_cast<EditProgramRobotButtonCell*>(cell.robotsCollectionView()->cellForItemAtIndexPath({0, row}));
        return item ? item->robotButton() : nullptr;
    }

    QWidget page;
    RecordingKindAndRobot owner;
};

TEST_F(FilterCells, AWordSelectsItsKind) {
    FilterProgramTypeCell* cell = kindCell(true);
    // "block" appears twice because the word alone does not settle the button: with the virtual
    // flag off it selects the block button, with it on the virtual one. "text" turns the flag off
    // again. An unknown word such as "circle" selects no button but is still kept as the selected
    // type.
    const struct {
        std::optional<QString> word;
        bool virtualBefore;
        SelectRobotButton* selected;
        bool virtualAfter;
    } cases[] = {
        {"draw", false, cell->drawProgramButton(), false},   {"block", false, cell->blockProgramButton(), false},
        {"block", true, cell->virtualProgramButton(), true}, {"text", true, cell->textProgramButton(), false},
        {"circle", false, nullptr, false},                    {std::nullopt, false, nullptr, false},
    };
    for (const auto& c : cases) {
        // The flag has to be set before configuring, which reads it to choose between the two
        // "block" buttons. The one cell serves all the cases, so each also shows that the previous
        // selection was dropped.
        cell->setVirtualEnv(c.virtualBefore);
        cell->configureForProgramTypeSelected(c.word, "Choose Program Type", false);
        const QString what = c.word.value_or("none");
        EXPECT_EQ(cell->selectedButton(), c.selected) << qPrintable(what);
        EXPECT_EQ(cell->virtualEnv(), c.virtualAfter) << qPrintable(what);
        EXPECT_EQ(cell->selectedProgramType(), c.word) << qPrintable(what);
        // Where the expected button is null none of the four equals it, so all of them must be
        // unselected.
        for (SelectRobotButton* button : {cell->drawProgramButton(), cell->blockProgramButton(), cell->textProgramButton(), cell->virtualProgramButton()})
            EXPECT_EQ(button->isSelected(), button == c.selected) << qPrintable(what);
    }
    EXPECT_EQ(cell->programTypeLabel()->text(), "Choose Program Type");
    EXPECT_TRUE(owner.heard.isEmpty()) << "configuring reports nothing";
}

TEST_F(FilterCells, TapsReportTheKind) {
    FilterProgramTypeCell* cell = kindCell(true);
    cell->configureForProgramTypeSelected("block", "Choose Program Type", false);
    cell->blockProgramButton()->click();
    EXPECT_TRUE(owner.heard.isEmpty()) << "without deselection a tap on the chosen kind does nothing";
    cell->drawProgramButton()->click();
    // The virtual button reports the word "block" together with the flag; the text button tapped
    // next reports without it, so the flag does not carry over.
    cell->virtualProgramButton()->click();
    cell->textProgramButton()->click();
    EXPECT_EQ(owner.heard, (QStringList{"draw", "block virtual", "text"}));

    owner.heard.clear();
    // The last argument is what allows deselection. With it on, a tap on the chosen kind reports
    // an absent type, recorded as "none".
    cell->configureForProgramTypeSelected("text", "Filter by Program Type", true);
    cell->textProgramButton()->click();
    EXPECT_EQ(owner.heard, QStringList{"none"}) << "with deselection the chosen kind is cleared";
    EXPECT_FALSE(cell->selectedButton());
}

TEST_F(FilterCells, TheVirtualBotShowsOnlyWhereOffered) {
    FilterProgramTypeCell* hidden = kindCell(false);
    // Both cells lie at the same place on the page. isVisibleTo() asks whether a widget is hidden
    // within the page, so one cell covering the other does not affect the answer.
    EXPECT_FALSE(hidden->virtualProgramStackView()->isVisibleTo(&page));
    FilterProgramTypeCell* shown = kindCell(true);
    EXPECT_TRUE(shown->virtualProgramStackView()->isVisibleTo(&page));
    EXPECT_TRUE(shown->drawProgramButton()->isVisibleTo(&page));
}

TEST_F(FilterCells, TheRobotRowPicksSeveralAndReportsIdentifiers) {
    FilterRobotCell* cell = robotCell(9, true);
    EXPECT_EQ(cell->filterTitleLabel()->text(), "Choose Compatible Robots");
    const CompatibleRobotsDataSource::Options& options = cell->robotDataSource()->options();
    EXPECT_TRUE(options.multipleSelection);
    EXPECT_FALSE(options.optionalSelection);
    EXPECT_FALSE(options.hasDefaultRobot);
    EXPECT_EQ(cell->robotDataSource()->selectedRobotTypes(), QList<int>{9});
    ASSERT_TRUE(buttonOf(*cell, 9));
    // Robot 9 is the only one chosen and the selection is not optional, so this tap reports
    // nothing. The next two taps show that types and identifiers differ: type 1 is heard as 2 and
    // type 8 as 7.
    buttonOf(*cell, 9)->click();
    buttonOf(*cell, 1)->click();
    settle();
    buttonOf(*cell, 8)->click();
    EXPECT_EQ(owner.heard, (QStringList{"robot 2", "robot 7"})) << "the last robot stays; the others report their identifiers";
    EXPECT_EQ(FilterRobotCell::cellHeight(), CompatibleRobotsDataSource::cellHeight());
}

TEST_F(FilterCells, ADisabledRobotRowShowsNothingChosen) {
    FilterRobotCell* cell = robotCell(9, false);
    EXPECT_TRUE(cell->robotDataSource()->selectedRobotTypes().isEmpty());
    ASSERT_TRUE(buttonOf(*cell, 9));
    EXPECT_FALSE(buttonOf(*cell, 9)->isEnabled());
    EXPECT_FALSE(buttonOf(*cell, 9)->isSelected());
    // The same cell is used again, so this checks that the disabled form leaves nothing behind
    // that would block the robot from being shown.
    cell->configureForNewProgramDefaultRobot(9, "Choose Compatible Robots", true);
    settle();
    EXPECT_TRUE(buttonOf(*cell, 9)->isEnabled());
    EXPECT_TRUE(buttonOf(*cell, 9)->isSelected()) << "configured again, it shows the robot again";
}

}  // namespace
}  // namespace kuldar::test
