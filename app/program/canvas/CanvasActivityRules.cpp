/*
 * Computes activity mode's widths, pictures and texts from the arguments alone and keeps no state.
 * Modes travel as plain ints, so a slider value goes through settleDisplayMode before it serves as
 * a mode, and an int outside the enum is treated as steps only by the width and thumb choices.
 * Only bindAnswers changes what it is given.
 */
#include "app/program/canvas/CanvasActivityRules.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

#include <cmath>

namespace kuldar::CanvasActivityRules {

// With 1000 points of width, Split gives the editor 660 and leaves 340 for the steps.
double editorWidthFactor(int displayMode) {
    switch (displayMode) {
    case FullCanvas: return 1.0;
    case Split: return 0.66;
    default: return 0.0;
    }
}

int settleDisplayMode(double value, int lowerLimit, int upperLimit) {
    // NaN would pass through rounding and clamping, and converting it to int is undefined, so it
    // is caught first. Infinities take the lower limit too, whatever their sign.
    if (!std::isfinite(value)) return lowerLimit;
    const double rounded = std::round(value);  // halves away from zero
    return int(std::clamp(rounded, double(lowerLimit), double(upperLimit)));
}

int openingDisplayMode(bool hasProgram, bool tabletIdiom, bool hasChallenge) {
    if (!hasProgram) return FullActivity;
    return tabletIdiom && hasChallenge ? Split : FullActivity;
}

// Only the steps-only thumb has a disabled picture; the other two modes look the same with or
// without a program.
QString thumbImage(int displayMode, bool hasProgram) {
    switch (displayMode) {
    case FullCanvas: return QStringLiteral("handle_full_canvas");
    case Split: return QStringLiteral("handle_split_screen");
    default: return hasProgram ? QStringLiteral("handle_full_activity") : QStringLiteral("handle_full_activity_disabled");
    }
}

QString trackImage(bool enabled) { return enabled ? QStringLiteral("steps_bg") : QStringLiteral("steps_bg_disabled"); }

void bindAnswers(const StepList& steps, const ChallengeModel* challenge) {
    const ChallengeAnswerList answers = challenge ? challenge->answers() : ChallengeAnswerList{};
    for (const std::shared_ptr<StepModel>& step : steps) {
        if (!step) continue;
        std::shared_ptr<StepAnswerModel> stepAnswer = step->stepAnswer();
        if (!stepAnswer) continue;
        if (!challenge) {
            stepAnswer->setChallengeAnswer(nullptr);
            continue;
        }
        // The scan does not stop at a match, which is what lets the last answer of an order win.
        for (const std::shared_ptr<ChallengeAnswerModel>& answer : answers)
            if (answer && answer->order() == step->order()) stepAnswer->setChallengeAnswer(answer);
    }
}

QString progressText(qint64 progression) { return localizedFormat(QStringLiteral("%@%%"), {QString::number(progression)}); }

bool isComplete(qint64 progression) { return progression == 100; }

QString completionTitle(const std::optional<QString>& displayName) {
    // An empty name counts as no name, so the title has no gap where the name would stand.
    if (displayName && !displayName->isEmpty())
        return localizedFormat(QStringLiteral("Well done, %@!"), {*displayName});
    return localized(QStringLiteral("Well done!"));
}

QString completionMessage(bool selfAssigned) {
    return selfAssigned ? localized(QStringLiteral("You've completed this activity."))
                        : localized(QStringLiteral("You have completed this activity and your instructor will review it."));
}

}  // namespace kuldar::CanvasActivityRules
