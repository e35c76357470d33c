/*
 * Turns plain values such as connection, size class, display mode and program type into
 * descriptions of the toolbar, menu and hints. Nothing is stored between calls, and apart from the
 * localized texts each answer follows from its arguments alone. The screen collects the values,
 * asks here and applies the result to its widgets.
 */
#include "app/program/canvas/CanvasToolbarRules.h"

#include "app/platform/StringTable.h"

namespace kuldar::CanvasToolbarRules {

namespace {

constexpr double narrowScreenWidth = 375;
// The program tutorial of the account's tutorial states.
constexpr int programTutorial = 2;
constexpr unsigned ovalHighlight = 99;
constexpr unsigned roundedHighlight = 1;

}  // namespace

// A connected robot gives the ordinary picture even to a virtual program.
QString startImage(bool virtualEnv, bool robotConnected) {
    return virtualEnv && !robotConnected ? QStringLiteral("light-VW-32") : QStringLiteral("start");
}

QString connectTitle(bool robotConnected) {
    return robotConnected ? localized(QStringLiteral("Disconnect Robot")) : localized(QStringLiteral("Connect To Robot"));
}

// A program that is not virtual gets the defaults whatever the connection. A virtual one without a
// robot gets the connect button, small titles and "light-VW-32", and loses drive; once a robot
// connects, drive returns and startImage stays empty.
ProgramToolbar programToolbar(bool virtualEnv, bool robotConnected) {
    ProgramToolbar toolbar;
    toolbar.closeImage = QStringLiteral("back");
    if (virtualEnv) {
        toolbar.connectShown = true;
        toolbar.smallTitles = true;
    }
    if (virtualEnv && !robotConnected) {
        toolbar.startImage = startImage(virtualEnv, robotConnected);
        toolbar.driveShown = false;
    }
    return toolbar;
}

ActivityToolbar activityToolbar(const ActivityState& state) {
    ActivityToolbar toolbar;
    if (state.compact) {
        // In compact width the robot controls and the steps button exclude each other: display
        // mode 0 has start, aim, drive and more, any other mode has the steps button instead.
        if (state.displayMode != 0) {
            toolbar.closeImage = QStringLiteral("close");
            toolbar.completionShown = state.hasChallenge;
            toolbar.startShown = false;
        } else {
            toolbar.closeImage = QStringLiteral("back");
            toolbar.startShown = true;
            toolbar.startEnabled = state.hasProgram;
        }
        toolbar.stepsCanvasShown = state.displayMode != 0;
        toolbar.aimDriveShown = state.displayMode == 0;
        toolbar.moreShown = state.displayMode == 0;
        return toolbar;
    }
    toolbar.closeImage = QStringLiteral("close");
    toolbar.completionShown = state.hasChallenge;
    toolbar.displayModeShown = true;
    toolbar.startEnabled = state.hasProgram && state.programLoaded;
    // Otherwise startShown stays unset, which leaves the button's visibility as it was.
    if (!state.hasProgram || state.displayMode == 2) toolbar.startShown = false;
    toolbar.moreShown = state.hasProgram && state.displayMode != 2;
    return toolbar;
}

QList<MenuEntry> menuEntries(int programType, const QString& helpTitle) {
    QList<MenuEntry> entries{{localized(QStringLiteral("Camera")), MenuAction::Camera},
                             {localized(QStringLiteral("Sensor Data")), MenuAction::SensorData}};
    // The order of appending is the order in the menu. A Text program gets Camera, Sensor Data,
    // help, Auto-Format Code and Cancel.
    if (programType == Blocks || programType == Draw)
        entries.append({localized(QStringLiteral("JavaScript Code")), MenuAction::TextCode});
    entries.append({helpTitle, MenuAction::Help});
    if (programType == Blocks) entries.append({localized(QStringLiteral("Clean Up Blocks")), MenuAction::Reformat});
    if (programType == Text) entries.append({localized(QStringLiteral("Auto-Format Code")), MenuAction::Reformat});
    if (programType == Blocks) entries.append({localized(QStringLiteral("Reset View")), MenuAction::ResetView});
    entries.append({localized(QStringLiteral("Cancel")), MenuAction::Cancel});
    return entries;
}

Hint hint(int number) {
    switch (number) {
    case 1: return {1, localized(QStringLiteral("Add a Block")), localized(QStringLiteral("Drag in blocks to build your program.")), ovalHighlight, 0};
    case 2: return {2, localized(QStringLiteral("Aiming")), localized(QStringLiteral("Tap to aim your robot.")), roundedHighlight, 4};
    case 3: return {3, localized(QStringLiteral("Get Rolling")), localized(QStringLiteral("Tap to run program.")), roundedHighlight, 4};
    // Covers 4 and any number outside 1 to 3.
    default:
        return {4, localized(QStringLiteral("Sensor Data")), localized(QStringLiteral("Review your robot's sensor data.")), roundedHighlight, 4};
    }
}

bool shouldShowHint(const HintState& state, int number) {
    if (state.activityMode) return false;
    // Hints only move forward: after hint 2, hint 3 may show but 1 and 2 may not.
    const bool rising = state.activeTutorialHint < number;
    // A tutorial program needs neither the account's tutorial state nor the first-program flag.
    if (state.isTutorialProgram) return !state.firstTimeOfFirstProgram && rising;
    return state.tutorialState == programTutorial && state.isFirstProgram && !state.firstTimeOfFirstProgram && rising;
}

// The limit is inclusive: a compact screen 375 wide in mode 0 is pinned, one 376 wide is centred.
bool centerStackPinnedLeft(bool compact, double screenWidth, int displayMode) {
    return compact && screenWidth <= narrowScreenWidth && displayMode == 0;
}

bool leftStackCentered(bool compact, int displayMode) { return compact && displayMode == 2; }

}  // namespace kuldar::CanvasToolbarRules
