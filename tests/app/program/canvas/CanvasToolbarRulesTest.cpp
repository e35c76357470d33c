// The toolbar's tables: menus by canvas, the program- and activity-mode toolbars, the hints'
// conditions and order, and where the centre buttons stand.
#include "app/program/canvas/CanvasToolbarRules.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

using namespace CanvasToolbarRules;

// Calls the toolbar's rules as plain functions and compares their results with written-out tables;
// the tests build no canvas, window or robot. Inputs are a canvas, a few flags, a display mode, a
// width or a small state struct, and what comes back is a value to compare, so a changed rule
// shows as one failed row. Menus are reduced to their titles here, which lets one assertion check
// both the entries and their order. The language bundle is loaded in the menu test, before the
// first entry is asked for.
QStringList titles(const QList<MenuEntry>& entries) {
    QStringList found;
    for (const MenuEntry& entry : entries) found.append(entry.title);
    return found;
}

TEST(CanvasToolbarRules, EachCanvasHasItsMenu) {
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    EXPECT_EQ(titles(menuEntries(Text, "Help")), (QStringList{"Camera", "Sensor Data", "Help", "Auto-Format Code", "Cancel"}));
    EXPECT_EQ(titles(menuEntries(Draw, "Help")), (QStringList{"Camera", "Sensor Data", "JavaScript Code", "Help", "Cancel"}));
    EXPECT_EQ(titles(menuEntries(Blocks, "Help")),
              (QStringList{"Camera", "Sensor Data", "JavaScript Code", "Help", "Clean Up Blocks", "Reset View", "Cancel"}));
    // Positions count from zero, so 3 is "Auto-Format Code" in the Text menu. This ties the title
    // to its action: an entry added ahead of it moves the index here as well as the list above.
    EXPECT_EQ(menuEntries(Text, "Help").at(3).action, MenuAction::Reformat);
}

TEST(CanvasToolbarRules, AVirtualWorldProgramWithoutARobotStartsInTheVirtualWorld) {
    const ProgramToolbar virtualAlone = programToolbar(true, false);
    EXPECT_EQ(virtualAlone.startImage, "light-VW-32");
    EXPECT_TRUE(virtualAlone.connectShown);
    EXPECT_TRUE(virtualAlone.smallTitles);
    EXPECT_FALSE(virtualAlone.driveShown);
    const ProgramToolbar virtualConnected = programToolbar(true, true);
    // The toolbar leaves its start image empty for these inputs, while startImage(true, true)
    // below names "start". The two results differ on purpose here and must not be merged.
    EXPECT_TRUE(virtualConnected.startImage.isEmpty());
    EXPECT_TRUE(virtualConnected.connectShown);
    EXPECT_TRUE(virtualConnected.driveShown);
    const ProgramToolbar robotProgram = programToolbar(false, false);
    EXPECT_FALSE(robotProgram.connectShown);
    EXPECT_TRUE(robotProgram.driveShown);
    EXPECT_EQ(robotProgram.closeImage, "back");
    EXPECT_EQ(startImage(true, false), "light-VW-32");
    EXPECT_EQ(startImage(true, true), "start");
    EXPECT_EQ(startImage(false, false), "start");
}

TEST(CanvasToolbarRules, ActivityModeShowsButtonsByLayoutAndDisplayMode) {
    struct Case {
        bool compact;
        int mode;
        bool stepsCanvas;
        // Holds three states: shown, hidden, and no value. An empty optional is not equal to
        // false, so the rows with std::nullopt fail if the rule answers false instead of leaving
        // the question open.
        std::optional<bool> aimDrive;
        bool more;
        QString close;
    };
    const Case cases[] = {
        {true, 0, false, true, true, "back"},      {true, 1, true, false, false, "close"},
        {true, 2, true, false, false, "close"},    {false, 0, false, std::nullopt, true, "close"},
        {false, 2, false, std::nullopt, false, "close"},
    };
    for (const Case& c : cases) {
        // The last three flags stay true in all rows, so layout and mode alone explain the
        // differences. Compact mode 0, for instance, has aim and drive and a "back" image, while
        // compact mode 1 swaps them for the steps canvas and "close".
        const ActivityToolbar toolbar = activityToolbar({c.compact, c.mode, true, true, true});
        SCOPED_TRACE(QStringLiteral("compact %1 mode %2").arg(c.compact).arg(c.mode).toStdString());
        EXPECT_EQ(toolbar.stepsCanvasShown, c.stepsCanvas);
        EXPECT_EQ(toolbar.aimDriveShown, c.aimDrive);
        EXPECT_EQ(toolbar.moreShown, c.more);
        EXPECT_EQ(toolbar.closeImage, c.close);
    }
    EXPECT_EQ(activityToolbar({false, 0, false, false, false}).startShown, false) << "no program, no start";
    EXPECT_FALSE(activityToolbar({false, 0, true, false, false}).startEnabled) << "not loaded yet";
    EXPECT_FALSE(activityToolbar({true, 0, false, false, false}).startEnabled);
}

TEST(CanvasToolbarRules, HintsComeOnlyInRisingOrderUnderTheTutorial) {
    HintState tutorial;
    tutorial.isTutorialProgram = true;
    // The comparison is strict: with hint 2 active, 1 and 2 are refused and 3 passes.
    tutorial.activeTutorialHint = 2;
    EXPECT_FALSE(shouldShowHint(tutorial, 1));
    EXPECT_FALSE(shouldShowHint(tutorial, 2));
    EXPECT_TRUE(shouldShowHint(tutorial, 3));
    tutorial.firstTimeOfFirstProgram = true;
    EXPECT_FALSE(shouldShowHint(tutorial, 3)) << "the first program was finished once";

    HintState first;
    first.isFirstProgram = true;
    EXPECT_FALSE(shouldShowHint(first, 1)) << "not in the program tutorial";
    // The conditions are added one at a time to the same state, so each expectation turns on the
    // single field set just before it.
    first.tutorialState = 2;
    EXPECT_TRUE(shouldShowHint(first, 1));
    first.activityMode = true;
    EXPECT_FALSE(shouldShowHint(first, 1)) << "never in activity mode";

    EXPECT_EQ(hint(1).highlightType, 99u);
    EXPECT_EQ(hint(1).margin, 0);
    EXPECT_EQ(hint(4).title, "Sensor Data");
    EXPECT_EQ(hint(3).body, "Tap to run program.");
}

TEST(CanvasToolbarRules, TheCentreButtonsArePinnedLeftOnlyOnNarrowCompactCanvases) {
    // 375 is the last width that pins the buttons and 376 the first that does not. The other two
    // lines change one argument each, showing that the width alone is not enough.
    EXPECT_TRUE(centerStackPinnedLeft(true, 375, 0));
    EXPECT_FALSE(centerStackPinnedLeft(true, 376, 0));
    EXPECT_FALSE(centerStackPinnedLeft(true, 375, 1));
    EXPECT_FALSE(centerStackPinnedLeft(false, 375, 0));
    EXPECT_TRUE(leftStackCentered(true, 2));
    EXPECT_FALSE(leftStackCentered(false, 2));
}

}  // namespace
}  // namespace kuldar::test
