// The steps screen's read-aloud over a recording voice: one voice per step, play / pause /
// continue / restart, only one step speaking, and the hints read only to those shown them.
#include "app/activities/steps/TextToSpeechCollectionViewCell.h"
#include "app/program/runtime/PausableSpeechSynthesizer.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/activities/steps/StepsScreenFixture.h"

namespace kuldar::test {
namespace {

// What every voice the screen made was asked, in order: "speak:<text>", "pause", "continue", "stop".
struct SpeechLog {
    QStringList calls;
    // One entry for each speak, empty when the screen named no voice.
    QList<std::optional<SpeechVoice>> voices;
    // One callback for each utterance, in speaking order, kept so that a test decides when an
    // utterance ends. After a restart the first belongs to the replaced utterance and the last to
    // the current one.
    QList<SpeechSynthesizer::Ended> endings;
    // Counts voices made by the factory, not utterances.
    int made = 0;
};

class RecordingVoice : public PausableSpeechSynthesizer {
public:
    explicit RecordingVoice(SpeechLog& log) : log_(log) {}
    bool canSpeak() const override { return true; }
    QList<SpeechVoice> voices() override {
        // Bob comes second on purpose: a screen that simply took the first voice would speak as
        // Ana and fail the check on the saved setting.
        return {{"Ana", "engine:en_US:Ana", QLocale("en_US")}, {"Bob", "engine:en_US:Bob", QLocale("en_US")}};
    }
    bool isSpeaking() const override { return state_->speaking; }
    void speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended) override {
        state_->speaking = true;
        log_.calls.append("speak:" + text);
        log_.voices.append(voice);
        // Finishing ends the utterance here first, as the engine does; a voice already gone
        // still reports, as a late report would.
        log_.endings.append([state = state_, ended](bool spokenToEnd) {
            *state = {};
            ended(spokenToEnd);
        });
    }
    // Only records the call. The flags stay as they are and no end is reported, so a test that
    // needs the end must run the stored callback.
    void stop() override { log_.calls.append("stop"); }
    // The call is logged even when nothing is being spoken, but the false result tells the caller
    // that nothing was paused.
    bool pauseSpeaking() override {
        log_.calls.append("pause");
        if (!state_->speaking) return false;
        state_->paused = true;
        return true;
    }
    void continueSpeaking() override {
        log_.calls.append("continue");
        state_->paused = false;
    }
    bool isPaused() const override { return state_->paused; }

private:
    struct State {
        bool speaking = false;
        bool paused = false;
    };
    SpeechLog& log_;
    // Shared with the callbacks in the log, so a callback can still reset the flags after its
    // voice has been destroyed.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class StepsSpeech : public StepsScreen {
protected:
    StepsSpeech() {
        // Switched on before any screen opens, since the steps show the read-aloud control only
        // with this setting. It and the saved voice are kept outside the fixture, so the
        // destructor puts both back.
        SettingConfigHelper::setIsDisplayTextToSpeechControlInActivityStep(true);
        UserDefaultHelper::setString(QStringLiteral("engine:en_US:Bob"), UserDefaultKey::speechVoiceID);
        // The steps differ in what can be read: the first has a description and a hint, the second
        // only a description, and the third neither.
        activity->setSteps({stepFrom({{"title", "One"}, {"order", 1}, {"description", "<p>Drive <b>forward</b>.</p>"},
                                      {"hint", "<p>Check the wheels.</p>"}, {"answer", answerJson("T")}}),
                            stepFrom({{"title", "Two"}, {"order", 2}, {"description", "<p>Turn left.</p>"}, {"answer", answerJson("T")}}),
                            stepFrom({{"title", "Three"}, {"order", 3}, {"answer", answerJson("T")}})});
    }
    ~StepsSpeech() override {
        SettingConfigHelper::setIsDisplayTextToSpeechControlInActivityStep(false);
        UserDefaultHelper::setString(QString(), UserDefaultKey::speechVoiceID);
    }
    ActivityStepContainerScreen& open() {
        ActivityStepContainerScreen& steps = openActivity();
        // Set after the screen opens but before any play button is pressed, so every voice the
        // tests hear of is a recording one.
        steps.setSynthesizerFactory([this] {
            ++log.made;
            return std::make_unique<RecordingVoice>(log);
        });
        return steps;
    }
    // The section is the step's index and item 1 in it is the read-aloud control. Scrolling to
    // another step may reuse the cell, so callers fetch it again after moving instead of keeping
    // the old pointer.
    TextToSpeechCollectionViewCell* speechCell(ActivityStepContainerScreen& steps, int section) {
        steps.collectionView()->scrollToItemAtIndexPath({section, 1}, CollectionView::ScrollPosition::Top, false);
        settle();
        return qobject_cast<TextToSpeechCollectionViewCell*>(steps.collectionView()->cellForItemAtIndexPath({section, 1}));
    }
    // Keeps only the read-aloud button events, in order, so other analytics from the screen do not
    // disturb the comparison.
    QStringList buttonTypes() const {
        QStringList types;
        for (const auto& event : analytics.events)
            if (event.name == "activity_text_to_speech_button") types.append(event.properties.value("button_type").toString());
        return types;
    }

    SpeechLog log;
    RecordingAnalyticsClient analytics;
    // Declared after analytics, so it is destroyed first and the client it points to is still
    // alive at that moment.
    InstalledClient installed{&analytics};
};

TEST_F(StepsSpeech, PlayPausesContinuesAndRestartsOneStepInTheChosenVoice) {
    ActivityStepContainerScreen& steps = open();
    TextToSpeechCollectionViewCell* cell = speechCell(steps, 0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->restartButton()->isHidden()) << "nothing read yet";

    cell->playButton()->click();
    // The markup is dropped and its text joined, so the bold word reads as plain "forward".
    EXPECT_EQ(log.calls, QStringList{"speak:Drive forward."}) << "a guest is not read the educator's hint";
    ASSERT_EQ(log.voices.size(), 1);
    ASSERT_TRUE(log.voices.first());
    EXPECT_EQ(log.voices.first()->name, "Bob") << "the voice of the settings";
    EXPECT_FALSE(cell->restartButton()->isHidden());
    EXPECT_EQ(steps.currentIndexPathPlayTTS(), (IndexPath{0, 1}));

    cell->playButton()->click();
    EXPECT_TRUE(steps.synthesizerAt({0, 1})->isPaused());
    cell->playButton()->click();
    EXPECT_FALSE(steps.synthesizerAt({0, 1})->isPaused());
    cell->restartButton()->click();
    settle();
    // Three presses of play give speak, pause and continue. The restart then pauses and stops the
    // old voice before the new one speaks the text from its beginning.
    EXPECT_EQ(log.calls, (QStringList{"speak:Drive forward.", "pause", "continue", "pause", "stop", "speak:Drive forward."}));
    EXPECT_EQ(log.made, 2) << "a restart speaks with a new voice";
    // Continuing is reported as "play", the same as starting, and a restart as "reset".
    EXPECT_EQ(buttonTypes(), (QStringList{"play", "pause", "play", "reset"}));

    // The end of the utterance stops the controls; the one replaced reports nothing.
    log.endings.first()(true);
    EXPECT_FALSE(cell->restartButton()->isHidden());
    log.endings.last()(true);
    EXPECT_TRUE(cell->restartButton()->isHidden());
    EXPECT_FALSE(steps.synthesizerAt({0, 1})->isSpeaking());
}

TEST_F(StepsSpeech, AnotherStepsPlayHoldsTheOneSpeaking) {
    ActivityStepContainerScreen& steps = open();
    TextToSpeechCollectionViewCell* first = speechCell(steps, 0);
    ASSERT_TRUE(first);
    first->playButton()->click();
    TextToSpeechCollectionViewCell* second = speechCell(steps, 1);
    ASSERT_TRUE(second);
    second->playButton()->click();
    EXPECT_TRUE(steps.synthesizerAt({0, 1})->isPaused());
    EXPECT_FALSE(steps.synthesizerAt({1, 1})->isPaused());
    // The first voice is paused before the second speaks, and it is not stopped, so its step can
    // be continued later.
    EXPECT_EQ(log.calls, (QStringList{"speak:Drive forward.", "pause", "speak:Turn left."}));
    EXPECT_EQ(steps.currentIndexPathPlayTTS(), (IndexPath{1, 1}));

    // The first step's controls, shown again, say it is held: play, with restart.
    first = speechCell(steps, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->restartButton()->isHidden());

    // Something else taking the screen holds the current one.
    steps.pauseCurrentSynthesizer();
    EXPECT_TRUE(steps.synthesizerAt({1, 1})->isPaused());
    EXPECT_FALSE(steps.currentIndexPathPlayTTS());
}

TEST_F(StepsSpeech, AStepWithoutTextSpeaksNothingYetReportsPlay) {
    ActivityStepContainerScreen& steps = open();
    TextToSpeechCollectionViewCell* cell = speechCell(steps, 2);
    ASSERT_TRUE(cell);
    cell->playButton()->click();
    // With no text no voice is made at all, yet the control still switches to its playing look and
    // the press is still reported.
    EXPECT_EQ(log.made, 0);
    EXPECT_FALSE(steps.synthesizerAt({2, 1}));
    EXPECT_FALSE(cell->restartButton()->isHidden());
    EXPECT_EQ(buttonTypes(), QStringList{"play"});
}

TEST_F(StepsSpeech, HintsAreReadOnlyToThoseShownThem) {
    ActivityStepContainerScreen& steps = open();
    struct Case {
        const char* who;
        std::shared_ptr<Profile> user;
        QString text;
    };
    // The flag of TestProfile is true for the learner and false for the educator. Only the
    // educator gets the hint, joined to the description with no space between them.
    const QList<Case> cases = {{"guest", nullptr, "Drive forward."},
                               {"learner", std::make_shared<TestProfile>(true), "Drive forward."},
                               {"educator", std::make_shared<TestProfile>(false), "Drive forward.Check the wheels."}};
    for (const Case& c : cases) {
        // The user changes while the screen stays open, so the text must be worked out from the
        // current user at each call and not kept from opening.
        AccountManager::sharedInstance().setCurrentUser(c.user);
        EXPECT_EQ(steps.speechTextOfStep(0), c.text) << c.who;
    }
    // Snippets are read as their code, joined without a separator.
    auto step = stepFrom({{"description", "<p>Run</p><pre class=\"code-snippet\">drive(10)</pre>"}});
    EXPECT_EQ(ActivityStepContainerScreen::getTextFromStepDescriptionModel(step->stepDescriptions()), "Rundrive(10)");
}

}  // namespace
}  // namespace kuldar::test
