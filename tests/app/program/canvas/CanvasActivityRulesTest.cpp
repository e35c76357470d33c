// Activity mode's rules: settling the display-mode control, the opening mode, answers bound to
// steps, progress and the completion message.
#include "app/content/records/StepAnswerModel.h"
#include "app/program/canvas/CanvasActivityRules.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

using namespace CanvasActivityRules;

// Checks the rules behind activity mode by calling them directly with plain values, without a
// screen or a store. Tables of cases cover settling the control and choosing the opening mode; the
// other tests compare widths, image names, bound answers and texts. The modes are the numbers 0
// for the full canvas, 1 for split and 2 for the full activity, and the screen's own tests rely on
// the same results.
TEST(CanvasActivityRules, TheControlSettlesOnTheNearestModeWithinItsLimits) {
    struct Case {
        double value;
        int upper;
        int mode;
    };
    // Rounding comes first, with halves going up (0.5 to 1, 1.5 to 2), and the limits after it:
    // -0.6 is raised to 0, 2.6 is held at 2, and 1.6 with an upper limit of 1 gives 1. NaN falls
    // to the lower limit.
    for (const Case& c : {Case{1.4, 2, 1}, Case{2.6, 2, 2}, Case{0.5, 2, 1}, Case{1.5, 2, 2}, Case{0.49, 2, 0}, Case{-0.6, 2, 0},
                          Case{1.6, 1, 1}, Case{std::nan(""), 2, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(settleDisplayMode(c.value, 0, c.upper), c.mode);
    }
}

TEST(CanvasActivityRules, EditorWidthsAndPicturesFollowTheMode) {
    EXPECT_EQ(editorWidthFactor(FullCanvas), 1.0);
    EXPECT_EQ(editorWidthFactor(Split), 0.66);
    EXPECT_EQ(editorWidthFactor(FullActivity), 0.0);
    EXPECT_EQ(thumbImage(FullCanvas, true), "handle_full_canvas");
    EXPECT_EQ(thumbImage(Split, true), "handle_split_screen");
    EXPECT_EQ(thumbImage(FullActivity, true), "handle_full_activity");
    EXPECT_EQ(thumbImage(FullActivity, false), "handle_full_activity_disabled");
    EXPECT_EQ(trackImage(true), "steps_bg");
    EXPECT_EQ(trackImage(false), "steps_bg_disabled");
}

TEST(CanvasActivityRules, TheOpeningMode) {
    struct Case {
        bool hasProgram, tablet, challenge;
        int mode;
    };
    // Split needs a program, a tablet and a started challenge together; each later row takes one
    // of them away and gets the full activity.
    for (const Case& c : {Case{true, true, true, Split}, Case{true, true, false, FullActivity}, Case{true, false, true, FullActivity},
                          Case{false, true, true, FullActivity}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.hasProgram).arg(c.tablet).arg(c.challenge).toStdString());
        EXPECT_EQ(openingDisplayMode(c.hasProgram, c.tablet, c.challenge), c.mode);
    }
}

// The JSON includes an answer object so that stepAnswer() is not null; the binding test
// dereferences it without a check.
std::shared_ptr<StepModel> stepOfOrder(qint64 order) {
    auto step = StepModel::fromJson(QJsonObject{{"order", order}, {"answer", QJsonObject{{"answerType", "T"}}}});
    return step;
}

std::shared_ptr<ChallengeAnswerModel> answerOf(qint64 order, const QString& text) {
    auto answer = std::make_shared<ChallengeAnswerModel>();
    answer->setOrder(order);
    answer->setAnswer(text);
    return answer;
}

TEST(CanvasActivityRules, AnswersAreBoundByOrderTheLaterOneWinning) {
    const StepList steps{stepOfOrder(0), stepOfOrder(1), stepOfOrder(2)};
    ChallengeModel challenge;
    // Order 1 occurs twice on purpose. Answers are matched by their order value and not by list
    // position, so step 1 ends with "later", step 0 gets "zero" and step 2 stays unbound.
    challenge.setAnswers({answerOf(1, "first"), answerOf(0, "zero"), answerOf(1, "later")});
    bindAnswers(steps, &challenge);
    ASSERT_TRUE(steps[0]->stepAnswer()->challengeAnswer());
    EXPECT_EQ(steps[0]->stepAnswer()->challengeAnswer()->answer(), "zero");
    EXPECT_EQ(steps[1]->stepAnswer()->challengeAnswer()->answer(), "later");
    EXPECT_FALSE(steps[2]->stepAnswer()->challengeAnswer());

    // The steps still carry the bindings from above, so this shows that old answers are removed
    // and not just left unset.
    bindAnswers(steps, nullptr);
    for (const auto& step : steps) EXPECT_FALSE(step->stepAnswer()->challengeAnswer()) << "no started activity clears every answer";
}

TEST(CanvasActivityRules, ProgressAndTheCompletionMessage) {
    // The titles and messages below are looked up in the loaded English strings, so this has to
    // come first.
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    EXPECT_EQ(progressText(40), "40%");
    EXPECT_FALSE(isComplete(99));
    EXPECT_TRUE(isComplete(100));
    EXPECT_EQ(completionTitle(QStringLiteral("Ada")), "Well done, Ada!");
    EXPECT_EQ(completionTitle(QString()), "Well done!");
    EXPECT_EQ(completionTitle(std::nullopt), "Well done!");
    EXPECT_EQ(completionMessage(true), "You've completed this activity.");
    EXPECT_EQ(completionMessage(false), "You have completed this activity and your instructor will review it.");
}

}  // namespace
}  // namespace kuldar::test
