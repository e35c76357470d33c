/*
 * Connects the speech engine's signals to the listener and translates Qt's voices and states into
 * the interface's own types. Callbacks that are not set are skipped.
 */
#include "app/platform/speech/QtSpeechSpeaker.h"

#include <QVoice>

namespace kuldar {

QtSpeechSpeaker::QtSpeechSpeaker() {
    QObject::connect(&speech_, &QTextToSpeech::stateChanged, &speech_, [this](QTextToSpeech::State state) { stateChanged(state); });
    QObject::connect(&speech_, &QTextToSpeech::errorOccurred, &speech_, [this] {
        if (listener_.failed) listener_.failed();
    });
}

// Whatever the engine reports while it goes is heard by no one.
QtSpeechSpeaker::~QtSpeechSpeaker() { speech_.disconnect(); }

QList<SpeechEngineVoice> QtSpeechSpeaker::availableVoices() const {
    QList<SpeechEngineVoice> voices;
    for (const QVoice& voice : speech_.availableVoices()) voices.append({voice.name(), voice.locale()});
    return voices;
}

// Picks the first voice whose name matches exactly, and keeps the current voice if none does. Qt
// lists the voices of the current locale, so the locale has to be set before the voice.
void QtSpeechSpeaker::setVoice(const QString& name) {
    for (const QVoice& voice : speech_.availableVoices()) {
        if (voice.name() != name) continue;
        speech_.setVoice(voice);
        return;
    }
}

void QtSpeechSpeaker::stateChanged(QTextToSpeech::State state) {
    // Checked once here, so the cases below can call it directly. A state without a case is not
    // reported.
    if (!listener_.stateChanged) return;
    switch (state) {
    case QTextToSpeech::Ready: return listener_.stateChanged(State::Ready);
    case QTextToSpeech::Speaking: return listener_.stateChanged(State::Speaking);
    case QTextToSpeech::Paused: return listener_.stateChanged(State::Paused);
    case QTextToSpeech::Error: return listener_.stateChanged(State::Error);
    }
}

}  // namespace kuldar
