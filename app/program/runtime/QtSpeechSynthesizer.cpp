#include "app/program/runtime/QtSpeechSynthesizer.h"

#include "app/platform/AudioSession.h"

#include <QTextToSpeech>

#include <utility>

namespace kuldar {

QtSpeechSynthesizer::QtSpeechSynthesizer() = default;

QtSpeechSynthesizer::~QtSpeechSynthesizer() = default;

bool QtSpeechSynthesizer::canSpeak() const { return !QTextToSpeech::availableEngines().isEmpty(); }

QList<SpeechVoice> QtSpeechSynthesizer::voices()
{
    QList<SpeechVoice> voices;
    if (!canSpeak()) return voices;
    for (const EngineVoice& voice : engineVoices()) voices.append(voice.voice);
    return voices;
}

// The engine reports the end by going back to ready, a failure by its error (again for every
// later utterance, without a change of state). A stop is ended here first, so the ready state it
// brings reports nothing.
QTextToSpeech& QtSpeechSynthesizer::engine()
{
    if (!engine_) {
        engine_ = std::make_unique<QTextToSpeech>();
        AudioSession& session = AudioSession::sharedInstance();
        engine_->setVolume(session.outputVolume());
        QObject::connect(&session, &AudioSession::outputVolumeChanged, engine_.get(),
                         [engine = engine_.get()](double volume) { engine->setVolume(volume); });
        QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(),
                         [this](QTextToSpeech::State state) { stateChanged(state); });
        QObject::connect(engine_.get(), &QTextToSpeech::errorOccurred, engine_.get(), [this] { end(false); });
    }
    return *engine_;
}

void QtSpeechSynthesizer::stateChanged(int state)
{
    if (state == QTextToSpeech::Speaking) begun_ = true;
    if (state == QTextToSpeech::Ready && begun_) end(true);
    if (state == QTextToSpeech::Error) end(false);
}

// The voices of every language the engine speaks, read once.
const std::vector<QtSpeechSynthesizer::EngineVoice>& QtSpeechSynthesizer::engineVoices()
{
    if (voices_) return *voices_;
    QTextToSpeech& speech = engine();
    const QLocale spoken = speech.locale();
    voices_.emplace();
    for (const QLocale& locale : speech.availableLocales()) {
        speech.setLocale(locale);
        for (const QVoice& voice : speech.availableVoices()) {
            voices_->push_back(
                {{voice.name(), SpeechVoice::makeIdentifier(speech.engine(), voice.locale(), voice.name()), voice.locale()},
                 voice});
        }
    }
    speech.setLocale(spoken);
    return *voices_;
}

void QtSpeechSynthesizer::speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended)
{
    end(false);
    if (voice) select(*voice);
    ended_ = std::move(ended);
    begun_ = false;
    engine().say(text);
}

void QtSpeechSynthesizer::stop()
{
    end(false);
    if (engine_) engine_->stop(QTextToSpeech::BoundaryHint::Immediate);
}

bool QtSpeechSynthesizer::pauseSpeaking()
{
    if (!isSpeaking() || !engine_) return false;
    paused_ = true;
    engine_->pause(QTextToSpeech::BoundaryHint::Immediate);
    return true;
}

void QtSpeechSynthesizer::continueSpeaking()
{
    if (!paused_ || !engine_) return;
    paused_ = false;
    engine_->resume();
}

void QtSpeechSynthesizer::select(const SpeechVoice& voice)
{
    for (const EngineVoice& known : engineVoices()) {
        if (known.voice.identifier != voice.identifier) continue;
        engine().setLocale(known.voice.locale);
        engine().setVoice(known.engineVoice);
        return;
    }
}

void QtSpeechSynthesizer::end(bool spokenToEnd)
{
    begun_ = false;
    paused_ = false;
    if (auto ended = std::exchange(ended_, {})) ended(spokenToEnd);
}

}  // namespace kuldar
