#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The program screen's toolbar rules as plain answers, so that the screen's widgets only apply
// them: the program-mode and activity-mode tables, the more-options menu, the tutorial hints
// and where the centre buttons stand.
namespace CanvasToolbarRules {

enum ProgramType { Blocks = 0, Draw = 1, Text = 2 };

// What the program-mode toolbar shows.
struct ProgramToolbar {
    QString closeImage;
    bool startEnabled = true;
    bool moreShown = true;
    bool connectShown = false;
    bool smallTitles = false;      // the start and connect titles at size 12
    QString startImage;            // empty: the start button keeps its image
    bool driveShown = true;
};
ProgramToolbar programToolbar(bool virtualEnv, bool robotConnected);

// What the activity-mode toolbar shows. std::nullopt: the button keeps its state.
struct ActivityToolbar {
    QString closeImage;
    bool completionShown = false;
    bool displayModeShown = false;
    std::optional<bool> startShown;
    bool startEnabled = false;
    bool stepsCanvasShown = false;
    std::optional<bool> aimDriveShown;
    bool moreShown = false;
};
struct ActivityState {
    bool compact = false;
    int displayMode = 0;
    bool hasProgram = false;
    bool programLoaded = false;
    bool hasChallenge = false;
};
ActivityToolbar activityToolbar(const ActivityState& state);

QString startImage(bool virtualEnv, bool robotConnected);
QString connectTitle(bool robotConnected);

// The more-options menu: each entry's title and what it asks of the canvas, in order.
enum class MenuAction { Camera, SensorData, TextCode, Help, Reformat, ResetView, Cancel };
struct MenuEntry {
    QString title;
    MenuAction action;
};
QList<MenuEntry> menuEntries(int programType, const QString& helpTitle);

// The four coach marks of the first-program tutorial.
struct Hint {
    int number;
    QString title;
    QString body;
    unsigned highlightType;
    double margin;
};
Hint hint(int number);
struct HintState {
    bool activityMode = false;
    bool isTutorialProgram = false;
    bool isFirstProgram = false;
    bool firstTimeOfFirstProgram = false;
    int tutorialState = 0;
    int activeTutorialHint = 0;
};
bool shouldShowHint(const HintState& state, int number);

// Whether the centre buttons are pinned to the left (else centred).
bool centerStackPinnedLeft(bool compact, double screenWidth, int displayMode);
// Whether the left buttons are centred (else pinned to the leading edge).
bool leftStackCentered(bool compact, int displayMode);

}  // namespace CanvasToolbarRules

}  // namespace kuldar
