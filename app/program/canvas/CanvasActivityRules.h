#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/StepModel.h"

#include <QString>

#include <optional>

namespace kuldar {

// Activity mode's rules as plain answers: the display modes and their control, the opening mode,
// answers bound to steps, progress and the completion message.
namespace CanvasActivityRules {

// The display modes: the canvas only, steps and canvas side by side, the steps only.
enum DisplayMode { FullCanvas = 0, Split = 1, FullActivity = 2 };

// The editor's share of the screen's width.
double editorWidthFactor(int displayMode);
// The slider's value settled on a mode: the nearest whole number, halves away from zero, within
// the limits.
int settleDisplayMode(double value, int lowerLimit, int upperLimit);
// The mode the screen opens in: without a program the steps; on the tablet idiom (the desktop)
// split once the activity is started, else the steps.
int openingDisplayMode(bool hasProgram, bool tabletIdiom, bool hasChallenge);
QString thumbImage(int displayMode, bool hasProgram);
QString trackImage(bool enabled);

// Gives each step the started activity's answer of the same order (a later one replaces an
// earlier one); without a started activity every step's answer is cleared.
void bindAnswers(const StepList& steps, const ChallengeModel* challenge);

QString progressText(qint64 progression);
// Only an activity at exactly 100 % is complete.
bool isComplete(qint64 progression);
QString completionTitle(const std::optional<QString>& displayName);
QString completionMessage(bool selfAssigned);

}  // namespace CanvasActivityRules

}  // namespace kuldar
