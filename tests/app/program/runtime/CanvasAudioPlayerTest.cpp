// The canvas audio player over recording players and voice: which request interrupts which, what
// each completion hears and when, robot sounds beside them, the voice chosen, and the real
// players' answer for a sound that does not exist.
#include "app/foundation/core/UserDefaultHelper.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"

namespace kuldar::test {
namespace {

enum class Playing { nothing, soundEffect, speaking };
enum class Request { effect, missingEffect, speech, emptySpeech };

// One row of the table: what plays already, the request made over it and whether it may interrupt,
// then what must follow.
struct InterruptCase {
    Playing playing;
    Request request;
    bool interrupt;
    // Otherwise the error code heard before the call returns: 40001 for a cancelled request, 40000
    // for a sound not found.
    int answeredAtOnce;  // 0: not answered before it plays
    bool stopsWhatPlays;
    bool requestPlays;
};

// Labels a failing row in the trace. The numbers are positions in the enums, so "playing 2,
// request 0" is a sound effect asked for during speech.
std::ostream& operator<<(std::ostream& out, const InterruptCase& row)
{
    return out << "playing " << int(row.playing) << ", request " << int(row.request) << ", interrupt "
               << row.interrupt;
}

using CanvasAudioPlayerTest = AudioPlayerTest;

// For each row, builds a new player, starts what should already be playing, notes the counters,
// makes the request, and compares the immediate answer first and the effects on the earlier sound
// after the queue has run.
TEST_F(CanvasAudioPlayerTest, SoundEffectsAndSpeechInterruptEachOtherOnlyWhenAsked)
{
    using enum Playing;
    using enum Request;
    // The rows with a missing sound or an empty text fix the order of the checks. A missing sound
    // that may not interrupt hears 40001, so being busy is decided before the lookup; one that may
    // interrupt stops the speech first and then hears 40000. An empty text is refused before
    // anything is stopped, even when it may interrupt.
    const std::vector<InterruptCase> cases{
        {nothing, effect, false, 0, false, true},
        {nothing, effect, true, 0, false, true},
        {soundEffect, effect, false, 40001, false, false},
        {soundEffect, effect, true, 0, true, true},
        {speaking, effect, false, 40001, false, false},
        {speaking, effect, true, 0, true, true},
        {nothing, speech, false, 0, false, true},
        {soundEffect, speech, false, 40001, false, false},
        {soundEffect, speech, true, 0, true, true},
        {speaking, speech, false, 40001, false, false},
        {speaking, speech, true, 0, true, true},
        {speaking, emptySpeech, true, 40001, false, false},
        {nothing, emptySpeech, false, 40001, false, false},
        {speaking, missingEffect, true, 40000, true, false},
        {soundEffect, missingEffect, false, 40001, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row));
        // These hide the fixture's members of the same names, so no row inherits state from the
        // one before. The player owns them, and the raw pointers hold until the end of the round.
        auto* const effects = new FakeClipPlayer;
        auto* const speech = new FakeSpeech;
        CanvasAudioPlayer player(std::unique_ptr<AudioClipPlayer>(effects), std::make_unique<FakeClipPlayer>(),
                                 std::unique_ptr<SpeechSynthesizer>(speech));
        Answers current;
        if (row.playing == Playing::soundEffect) player.playSoundEffect(QStringLiteral("beep"), true, current.record());
        if (row.playing == Playing::speaking) player.speakText(QStringLiteral("hello"), true, current.record());
        // Taken after the first sound has started, because starting it may already have stopped or
        // paused something and moved the counters.
        const auto filesBefore = effects->files.size();
        const auto spokenBefore = speech->spoken.size();
        const int pausesBefore = effects->pauses;
        const int stopsBefore = speech->stops;

        Answers request;
        switch (row.request) {
        case Request::effect: player.playSoundEffect(QStringLiteral("chime"), row.interrupt, request.record()); break;
        case missingEffect: player.playSoundEffect(QStringLiteral("no-such-sound"), row.interrupt, request.record()); break;
        // The qualifier is needed: the local variable speech hides the enumerator.
        case Request::speech: player.speakText(QStringLiteral("robots"), row.interrupt, request.record()); break;
        case emptySpeech: player.speakText(QString(), row.interrupt, request.record()); break;
        }
        // A row's 0 means an empty list, not a recorded 0, which would stand for success. It is
        // checked before the queue runs, so the code must have come during the call itself.
        EXPECT_EQ(request.codes, row.answeredAtOnce ? std::vector<int>{row.answeredAtOnce} : std::vector<int>{});
        // Adds up both doubles, so a request counts as played whichever of them it reached.
        EXPECT_EQ(effects->files.size() + speech->spoken.size() > filesBefore + spokenBefore, row.requestPlays);

        // A speech that is cut off is answered through the main queue, so its code appears only
        // after this.
        queue.runUntilIdle();
        if (row.playing == Playing::soundEffect) {
            EXPECT_EQ(effects->pauses > pausesBefore, row.stopsWhatPlays);
            EXPECT_EQ(current.codes, std::vector<int>{}) << "a sound effect cut off is never answered";
        }
        if (row.playing == Playing::speaking) {
            EXPECT_EQ(speech->stops > stopsBefore, row.stopsWhatPlays);
            // A speech cut off hears it a turn later; one left alone hears nothing yet.
            EXPECT_EQ(current.codes, row.stopsWhatPlays ? std::vector<int>{40001} : std::vector<int>{});
        }
        // Something plays if the request does or if the earlier sound was left alone. With speech
        // interrupted by a missing sound neither holds, and the player is idle.
        EXPECT_EQ(player.isPlaying(), row.requestPlays || (row.playing != nothing && !row.stopsWhatPlays));
    }
}

TEST_F(CanvasAudioPlayerTest, ASoundEffectAnswersAtItsEndAndAFailedOneAsCancelled)
{
    Answers first;
    player.playSoundEffect(QStringLiteral("beep"), true, first.record());
    ASSERT_EQ(effects->files.size(), 1);
    EXPECT_TRUE(effects->files.first().endsWith(QStringLiteral("/sounds/beep.mp3")));
    EXPECT_TRUE(player.isPlaying());
    effects->end(true);
    EXPECT_EQ(first.codes, std::vector<int>{0});
    EXPECT_FALSE(player.isPlaying());

    Answers failed;
    // Does not ask to interrupt and still plays, which shows that the end of the first sound left
    // the player free.
    player.playSoundEffect(QStringLiteral("chime"), false, failed.record());
    effects->end(false);
    EXPECT_EQ(failed.codes, std::vector<int>{40001});

    Answers stopped;
    player.playSoundEffect(QStringLiteral("beep"), true, stopped.record());
    // A sound stopped by the caller is not answered at all: not at once, not by an end that comes
    // late, and not on a later turn of the queue.
    player.stopPlaying();
    effects->end(true);
    queue.runUntilIdle();
    EXPECT_EQ(stopped.codes, std::vector<int>{});
    player.playSoundEffect(QStringLiteral("beep"), true);  // no completion at all
    // The end must cope with a request that left no completion to call.
    effects->end(true);
}

TEST_F(CanvasAudioPlayerTest, AnUtteranceAnswersOnceAndALateReportOfAnEarlierOneReachesNoOne)
{
    Answers first;
    Answers second;
    player.speakText(QStringLiteral("one"), true, first.record());
    player.speakText(QStringLiteral("two"), true, second.record());
    // The count is two although nothing was playing before "one": the stop is made without regard
    // to that.
    EXPECT_EQ(speech->stops, 2) << "each request stops what plays first";
    // Reports are matched to their own utterance. Taken for the current one, this would answer
    // "two" as cancelled while it is still being spoken.
    speech->report(0, false);  // the stop of "one", reported after "two" began
    EXPECT_EQ(second.codes, std::vector<int>{});
    queue.runUntilIdle();
    // A single code: the interruption answered "one", and its late report added no second answer.
    EXPECT_EQ(first.codes, std::vector<int>{40001});

    speech->report(1, true);
    EXPECT_EQ(second.codes, std::vector<int>{0});
    speech->report(1, true);
    EXPECT_EQ(second.codes, std::vector<int>{0}) << "answered once";
    EXPECT_EQ(first.codes, std::vector<int>{40001});

    Answers failed;
    player.speakText(QStringLiteral("three"), true, failed.record());
    speech->report(2, false);
    EXPECT_EQ(failed.codes, std::vector<int>{40001});
}

// The program hears that nothing was said, every time.
TEST_F(CanvasAudioPlayerTest, WithoutASpeechEngineEverySpeechAnswersNoVoiceAtOnce)
{
    // Engine support is asked for at each request, so switching it off after the player was built
    // still takes effect.
    speech->hasEngine = false;
    Answers answers;
    player.speakText(QStringLiteral("hello"), true, answers.record());
    player.speakText(QStringLiteral("again"), true, answers.record());
    // One list serves both requests and the queue has not run, so both answers came during the
    // calls.
    EXPECT_EQ(answers.codes, (std::vector<int>{40002, 40002}));
    EXPECT_EQ(CanvasAudioPlayer::noVoiceError().message(), "This computer has no voice to speak with.");
    EXPECT_TRUE(speech->spoken.isEmpty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(CanvasAudioPlayerTest, RobotSoundsPlayBesideTheOthersAndOnlyTheirOwnStopStopsThem)
{
    player.playSoundEffect(QStringLiteral("beep"), true);
    player.playRobotSound(QStringLiteral("tx5d_happy"));
    ASSERT_EQ(robotSounds->files.size(), 1);
    EXPECT_TRUE(robotSounds->files.first().endsWith(QStringLiteral("/sounds/tx5d_happy.mp3")));
    EXPECT_TRUE(effects->playing) << "a robot sound interrupts no sound effect";

    // Ends the sound effect, so that the speech that follows starts from an idle player while the
    // robot sound goes on.
    player.stopPlaying();
    player.speakText(QStringLiteral("hello"), true);
    EXPECT_TRUE(robotSounds->playing) << "neither stopping nor speech reaches robot sounds";

    player.playRobotSound(QStringLiteral("no-such-sound"));
    EXPECT_FALSE(robotSounds->playing) << "the sound before stops; a missing one plays nothing";
    // The count stays at one because the missing sound never reached the clip player.
    EXPECT_EQ(robotSounds->files.size(), 1);

    player.playRobotSound(QStringLiteral("tx5d_sad"));
    player.stopRobotSound();
    EXPECT_FALSE(robotSounds->playing);
    // The separation holds the other way too: stopping the robot sound leaves the speech running.
    EXPECT_TRUE(speech->speaking);
}

TEST_F(CanvasAudioPlayerTest, ErrorsCarryTheDomainCodeAndTextAndOnlyTheSoundsFolderHasSounds)
{
    const Error missing = CanvasAudioPlayer::notFoundError(QStringLiteral("moo"));
    EXPECT_EQ(missing.domain(), QStringLiteral("CanvasAudioPlayer"));
    EXPECT_EQ(missing.code(), 40000);
    EXPECT_EQ(missing.message(), QStringLiteral("Sound named \"moo\" was not found."));
    const Error cancelled = CanvasAudioPlayer::cancelledError();
    EXPECT_EQ(cancelled.code(), 40001);
    EXPECT_EQ(cancelled.message(), QStringLiteral("Audio request was cancelled"));

    EXPECT_FALSE(CanvasAudioPlayer::soundFile(QStringLiteral("beep")).isEmpty());
    // The empty name and an unknown one find nothing, and neither does a name that climbs out of
    // the folder or gives an absolute path, even where such a file exists.
    for (const auto* name : {"", "moo", "../strings/en", "/etc/passwd"})
        EXPECT_TRUE(CanvasAudioPlayer::soundFile(QString::fromLatin1(name)).isEmpty()) << name;
}

// Checks the choice of voice as a table over plain values, then once through the player with the
// stored setting.
TEST_F(CanvasAudioPlayerTest, TheVoiceIsTheChosenOneThenTheLanguagesThenEnglish)
{
    const SpeechVoice german{QStringLiteral("anna"), QStringLiteral("e:de_DE:anna"), QLocale(QStringLiteral("de_DE"))};
    const SpeechVoice british{QStringLiteral("kate"), QStringLiteral("e:en_GB:kate"), QLocale(QStringLiteral("en_GB"))};
    const SpeechVoice american{QStringLiteral("kal"), QStringLiteral("e:en_US:kal"), QLocale(QStringLiteral("en_US"))};
    const QList<SpeechVoice> voices{german, british, american};
    const QLocale french(QStringLiteral("fr_FR"));
    struct Case {
        QList<SpeechVoice> voices;
        // Whether the chosen voice may be used at all. When false, the second row skips anna
        // despite the match and goes by language to kal.
        bool offered;
        QString chosen;
        QLocale language;
        std::optional<QString> expected;
    };
    // A chosen voice that is gone falls back to the language, where de_AT accepts the de_DE voice.
    // The country counts when it can: en_US gets kal although kate is listed first. French has no
    // voice here, so English steps in, American before British, and with only a German voice the
    // result is none.
    const std::vector<Case> cases{
        {voices, true, german.identifier, QLocale(QStringLiteral("en_US")), german.identifier},
        {voices, false, german.identifier, QLocale(QStringLiteral("en_US")), american.identifier},
        {voices, true, QStringLiteral("e:xx:gone"), QLocale(QStringLiteral("de_AT")), german.identifier},
        {voices, true, QString(), QLocale(QStringLiteral("en_GB")), british.identifier},
        {voices, true, QString(), french, american.identifier},
        {{german, british}, true, QString(), french, british.identifier},
        {{german}, true, QString(), french, std::nullopt},
        {{}, true, german.identifier, french, std::nullopt},
    };
    for (const auto& row : cases) {
        const auto voice = CanvasAudioPlayer::voiceFor(row.voices, row.offered, row.chosen, row.language);
        EXPECT_EQ(voice ? std::optional(voice->identifier) : std::nullopt, row.expected)
            << row.chosen.toStdString() << " in " << row.language.name().toStdString();
    }

    // The player speaks in the voice stored in the settings.
    speech->voiceList = voices;
    UserDefaultHelper::setString(british.identifier, UserDefaultKey::speechVoiceID);
    player.speakText(QStringLiteral("hello"), true);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // let the stored voice reach later tests.
    UserDefaultHelper::setString(QString(), UserDefaultKey::speechVoiceID);
    // Both ASSERTs guard the reads that follow: front() needs an entry, and the entry needs a
    // voice.
    ASSERT_EQ(speech->voicesUsed.size(), 1u);
    ASSERT_TRUE(speech->voicesUsed.front().has_value());
    EXPECT_EQ(speech->voicesUsed.front()->identifier, british.identifier);
}

// The system's own players: a sound the bundle lacks is answered before any media is touched,
// and an empty text without speaking; neither needs a sound device.
TEST_F(CanvasAudioPlayerTest, TheSharedPlayerAnswersAMissingSoundAndAnEmptyText)
{
    // This is the process-wide player, not the fixture's, so the fakes see nothing of these
    // requests.
    CanvasAudioPlayer& shared = CanvasAudioPlayer::sharedInstance();
    EXPECT_EQ(&shared, &CanvasAudioPlayer::sharedInstance());
    Answers answers;
    shared.playSoundEffect(QStringLiteral("no-such-sound"), true, answers.record());
    shared.speakText(QString(), true, answers.record());
    // Read without running the queue: both answers must come during the calls, in the order of the
    // requests.
    EXPECT_EQ(answers.codes, (std::vector<int>{40000, 40001}));
    EXPECT_FALSE(shared.isPlaying());
}

}  // namespace
}  // namespace kuldar::test
