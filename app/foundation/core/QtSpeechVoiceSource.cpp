/*
 * Lists the voices of the speech module's engine by stepping a temporary speaker through its
 * locales and gathering what each one offers.
 */
#include "app/foundation/core/QtSpeechVoiceSource.h"

#include "app/platform/SpeechModule.h"

namespace kuldar {

// None without the speech module.
QList<SpeechVoice> QtSpeechVoiceSource::voices() const {
    SpeechEngine* engine = SpeechModule::engine();
    if (!engine || !engine->hasEngine()) return {};
    const std::unique_ptr<SpeechEngineSpeaker> speech = engine->createSpeaker();
    const QString name = speech->engineName();
    QList<SpeechVoice> voices;
    for (const QLocale& locale : speech->availableLocales()) {
        // availableVoices() takes no locale, so the speaker must be switched to each one before it
        // is asked.
        speech->setLocale(locale);
        for (const SpeechEngineVoice& voice : speech->availableVoices())
            voices.append({voice.name, SpeechVoice::makeIdentifier(name, voice.locale, voice.name), voice.locale});
    }
    return voices;
}

}  // namespace kuldar
