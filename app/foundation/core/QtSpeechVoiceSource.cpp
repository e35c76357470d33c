#include "app/foundation/core/QtSpeechVoiceSource.h"

#include <QTextToSpeech>

namespace kuldar {

QList<SpeechVoice> QtSpeechVoiceSource::voices() const {
    if (QTextToSpeech::availableEngines().isEmpty()) return {};
    QTextToSpeech speech;
    const QString engine = speech.engine();
    QList<SpeechVoice> voices;
    for (const QLocale& locale : speech.availableLocales()) {
        speech.setLocale(locale);
        for (const QVoice& voice : speech.availableVoices())
            voices.append({voice.name(), SpeechVoice::makeIdentifier(engine, voice.locale(), voice.name()), voice.locale()});
    }
    return voices;
}

}  // namespace kuldar
