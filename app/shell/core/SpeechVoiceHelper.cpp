#include "app/shell/core/SpeechVoiceHelper.h"

#include "app/shell/core/Macros.h"
#include "app/shell/core/QtSpeechVoiceSource.h"
#include "app/shell/core/UserDefaultHelper.h"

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
    const std::optional<SpeechVoice> voice = voiceForLanguage(source.voices(), source.currentLanguage());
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

}  // namespace kuldar
