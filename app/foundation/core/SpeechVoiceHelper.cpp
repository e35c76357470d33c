#include "app/foundation/core/SpeechVoiceHelper.h"

#include "app/foundation/core/Macros.h"
#include "app/foundation/core/QtSpeechVoiceSource.h"
#include "app/foundation/core/UserDefaultHelper.h"

#include <QRegularExpression>

namespace kuldar {

namespace {

// Main thread only, as the user defaults are.
bool defaultWaits = false;
std::shared_ptr<const SpeechVoiceSource> waitingSource;

void settleWaitingDefault() {
    if (!defaultWaits) return;
    defaultWaits = false;
    const std::shared_ptr<const SpeechVoiceSource> source = std::move(waitingSource);
    if (source)
        SpeechVoiceHelper::setDefaultSpeechVoice(*source);
    else
        SpeechVoiceHelper::setDefaultSpeechVoice();
}

}  // namespace

void SpeechVoiceHelper::setDefaultSpeechVoice() { setDefaultSpeechVoice(QtSpeechVoiceSource()); }

void SpeechVoiceHelper::setDefaultSpeechVoiceWhenFirstAsked(std::shared_ptr<const SpeechVoiceSource> source) {
    defaultWaits = true;
    waitingSource = std::move(source);
}

void SpeechVoiceHelper::setDefaultSpeechVoice(const SpeechVoiceSource& source) {
    const QString stored = currentSpeechVoiceIdentifier();
    // A voice of the eloquence family is not kept: it gives way to the language's voice.
    if (!stored.isEmpty() && !stored.contains(QLatin1String("eloquence"))) return;
    // Only a voice the settings list: the one shown there as chosen must be among them.
    QList<SpeechVoice> offered = source.voices();
    offered.removeIf([](const SpeechVoice& voice) { return !isOffered(voice); });
    std::optional<SpeechVoice> voice = voiceForLanguage(offered, source.currentLanguage());
    if (!voice) voice = voiceForLanguage(offered, QLocale(QLocale::English));
    // With no voice at all the name still says what to look for, and the empty identifier makes
    // the next start choose again, when a voice may have been installed.
    UserDefaultHelper::setString(voice ? voice->name : fallbackVoiceName, UserDefaultKey::speechVoiceName);
    UserDefaultHelper::setString(voice ? voice->identifier : QString(), UserDefaultKey::speechVoiceID);
}

std::optional<SpeechVoice> SpeechVoiceHelper::voiceForLanguage(const QList<SpeechVoice>& voices, const QLocale& language) {
    for (const SpeechVoice& voice : voices)
        if (voice.locale.language() == language.language() && voice.locale.territory() == language.territory())
            return voice;
    for (const SpeechVoice& voice : voices)
        if (voice.locale.language() == language.language()) return voice;
    return std::nullopt;
}

QString SpeechVoiceHelper::currentSpeechVoiceName() {
    settleWaitingDefault();
    return UserDefaultHelper::string(UserDefaultKey::speechVoiceName);
}

QString SpeechVoiceHelper::currentSpeechVoiceIdentifier() {
    settleWaitingDefault();
    return UserDefaultHelper::string(UserDefaultKey::speechVoiceID);
}

bool SpeechVoiceHelper::isAvailable() { return Macros::isMacCatalyst(); }

// Our identifiers are made of the engine, the locale and the name joined by ":"; other engines'
// are dotted names. A family is recognised by a whole part of either, never by a name that
// merely contains the word.
bool SpeechVoiceHelper::isOffered(const SpeechVoice& voice) {
    static const QStringList offeredLanguages{"en", "zh", "fr", "it", "ko", "ja", "es", "de", "ar", "he", "nb", "sv", "fi", "nl"};
    static const QRegularExpression separators(QStringLiteral("[.:]"));
    const QStringList parts = voice.identifier.split(separators);
    if (parts.contains(QLatin1String("eloquence")) || parts.contains(QLatin1String("synthesis"))) return false;
    const QString language = voice.locale.name().section(QLatin1Char('_'), 0, 0);
    return !language.isEmpty() && offeredLanguages.contains(language);
}

}  // namespace kuldar
