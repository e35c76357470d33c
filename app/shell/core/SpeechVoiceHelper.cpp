#include "app/shell/core/SpeechVoiceHelper.h"

#include "app/shell/core/Macros.h"
#include "app/shell/core/QtSpeechVoiceSource.h"
#include "app/shell/core/UserDefaultHelper.h"

namespace kuldar {

void SpeechVoiceHelper::setDefaultSpeechVoice() { setDefaultSpeechVoice(QtSpeechVoiceSource()); }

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

QString SpeechVoiceHelper::currentSpeechVoiceName() { return UserDefaultHelper::string(UserDefaultKey::speechVoiceName); }

QString SpeechVoiceHelper::currentSpeechVoiceIdentifier() {
    return UserDefaultHelper::string(UserDefaultKey::speechVoiceID);
}

bool SpeechVoiceHelper::isAvailable() { return Macros::isMacCatalyst(); }

}  // namespace kuldar
