/*
 * Checks how SpeechVoiceHelper picks, stores and keeps the default speech voice. Each test hands
 * it a FakeVoices with a voice list and a user language, then reads the name and identifier back
 * through the helper or straight from the user defaults. A default can be set at once or left
 * until the voice is first asked for; both ways are covered. The fixture clears the stored voice
 * around every test, so each begins as on a first start.
 */
#include "tests/app/foundation/core/ShellCoreEnvironment.h"

#include "app/platform/TraitCollection.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/foundation/core/UserDefaultHelper.h"

using namespace kuldar;
using SpeechVoiceHelperTest = kuldar::test::ShellDefaultsTest;

namespace {

// Build machines have no voices: the tests bring their own.
class FakeVoices : public SpeechVoiceSource {
public:
    FakeVoices(QList<SpeechVoice> voices, QLocale language) : voices_(std::move(voices)), language_(std::move(language)) {}
    QList<SpeechVoice> voices() const override { return voices_; }
    QLocale currentLanguage() const override { return language_; }

private:
    QList<SpeechVoice> voices_;
    QLocale language_;
};

// The identifier joins engine, locale and name, so voice("awb", "en_GB") gets "flite:en_GB:awb".
SpeechVoice voice(const QString& name, const QString& locale) {
    return {name, SpeechVoice::makeIdentifier("flite", QLocale(locale), name), QLocale(locale)};
}

// The order counts: where no region matches, the first voice of the language wins, which is kal
// for English and Anna for German.
const QList<SpeechVoice> voices{voice("kal", "en_US"), voice("awb", "en_GB"), voice("Anna", "de_DE"), voice("Petra", "de_AT")};

// Writes name and identifier together as one choice. A pair of empty strings puts the test back to
// having no voice chosen.
void store(const QString& name, const QString& identifier) {
    UserDefaultHelper::setString(name, UserDefaultKey::speechVoiceName);
    UserDefaultHelper::setString(identifier, UserDefaultKey::speechVoiceID);
}

}  // namespace

TEST_F(SpeechVoiceHelperTest, NothingStoredReadsEmpty) {
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "");
}

TEST_F(SpeechVoiceHelperTest, FirstStartStoresTheVoiceOfTheUsersLanguage) {
    // kal comes first in the list and is English too, so awb can only win by its region.
    SpeechVoiceHelper::setDefaultSpeechVoice(FakeVoices(voices, QLocale("en_GB")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "awb");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "flite:en_GB:awb");
    EXPECT_EQ(UserDefaults::standard().string("KeySpeechVoiceName"), "awb");
    EXPECT_EQ(UserDefaults::standard().string("KeySpeechVoiceIdentifier"), "flite:en_GB:awb");
}

// The default is one of the voices the settings offer: never of a family they leave out, and for
// a language they do not list, an English voice.
TEST_F(SpeechVoiceHelperTest, TheDefaultIsAVoiceTheSettingsOffer) {
    const SpeechVoice poor{"Fred", "voices.synthesis.en-US.Fred", QLocale("en_US")};
    // The voice of the left-out family comes first and matches the language exactly, yet kal must
    // be chosen.
    SpeechVoiceHelper::setDefaultSpeechVoice(FakeVoices({poor, voice("kal", "en_US")}, QLocale("en_US")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "kal");
    // The kal stored above would otherwise be kept as the user's choice, and the next call would
    // pick nothing new.
    store("", "");
    SpeechVoiceHelper::setDefaultSpeechVoice(FakeVoices({voice("Irina", "ru_RU"), voice("awb", "en_GB")}, QLocale("ru_RU")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "awb");
    EXPECT_TRUE(SpeechVoiceHelper::isOffered(voice("awb", "en_GB")));
    EXPECT_FALSE(SpeechVoiceHelper::isOffered(voice("Irina", "ru_RU")));
    EXPECT_FALSE(SpeechVoiceHelper::isOffered(poor));
}

// At start the voices are not read: the default is settled by the first question for the voice.
TEST_F(SpeechVoiceHelperTest, TheStartDefaultWaitsForTheFirstQuestion) {
    SpeechVoiceHelper::setDefaultSpeechVoiceWhenFirstAsked(std::make_shared<FakeVoices>(voices, QLocale("de_AT")));
    // Asks the user defaults directly, because a question to the helper would itself settle the
    // default.
    EXPECT_FALSE(UserDefaults::standard().contains("KeySpeechVoiceName"));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "flite:de_AT:Petra");
    store("Samantha", "espeak:en_US:Samantha");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "Samantha") << "settled once, then the user's choice stands";

    // An eloquence voice does not count as a choice to keep, so the deferred default replaces it
    // on the next question.
    store("Rocko", "voices.eloquence.en-US.Rocko");
    SpeechVoiceHelper::setDefaultSpeechVoiceWhenFirstAsked(std::make_shared<FakeVoices>(voices, QLocale("en_US")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "kal");
}

TEST_F(SpeechVoiceHelperTest, VoiceOfTheLanguagePrefersTheRegion) {
    // de_CH and en_AU have no voice of their own region and fall back to the first of their
    // language. French has none at all, so the result is empty rather than a voice of another
    // language.
    const struct { const char* language; const char* name; } cases[] = {
        {"de_AT", "Petra"}, {"de_DE", "Anna"}, {"de_CH", "Anna"}, {"en_AU", "kal"}, {"en_US", "kal"}, {"fr_FR", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.language);
        const std::optional<SpeechVoice> chosen = SpeechVoiceHelper::voiceForLanguage(voices, QLocale(row.language));
        // A missing voice and a null name both become an empty string, so one comparison serves
        // every row.
        EXPECT_EQ(chosen ? chosen->name : QString(), row.name ? QString(row.name) : QString());
    }
}

TEST_F(SpeechVoiceHelperTest, StoredVoicesAreKeptExceptEloquenceOnes) {
    const FakeVoices english(voices, QLocale("en_US"));
    // This voice is not in the list the source offers, which shows that a stored choice is kept
    // without being looked up there.
    store("Samantha", "espeak:en_US:Samantha");
    SpeechVoiceHelper::setDefaultSpeechVoice(english);
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "Samantha");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "espeak:en_US:Samantha");

    store("Rocko", "voices.eloquence.en-US.Rocko");
    SpeechVoiceHelper::setDefaultSpeechVoice(english);
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "kal");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "flite:en_US:kal");
}

// The name says which voice to look for; the empty identifier makes the next start look again.
TEST_F(SpeechVoiceHelperTest, NoVoiceOfTheLanguageStoresAlex) {
    SpeechVoiceHelper::setDefaultSpeechVoice(FakeVoices({}, QLocale("en_US")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "Alex");
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceIdentifier(), "");

    // Alex was stored without an identifier, so it does not count as a choice and Anna, the de_DE
    // voice, replaces it.
    SpeechVoiceHelper::setDefaultSpeechVoice(FakeVoices(voices, QLocale("de_DE")));
    EXPECT_EQ(SpeechVoiceHelper::currentSpeechVoiceName(), "Anna");
}

TEST_F(SpeechVoiceHelperTest, VoiceChoiceIsOfferedOnTheDesktop) {
    EXPECT_TRUE(SpeechVoiceHelper::isAvailable());
    Device::setDesktopForTesting(false);
    EXPECT_FALSE(SpeechVoiceHelper::isAvailable());
    // The override is static and would otherwise reach later tests.
    Device::setDesktopForTesting(true);
}
