#include "app/program/runtime/QtSpeechSynthesizer.h"

#include "app/platform/AudioSession.h"
#include "app/platform/SpeechModule.h"

#include <utility>

namespace kuldar {

QtSpeechSynthesizer::QtSpeechSynthesizer() = default;

// The speaker goes telling no one, and the volume no longer reaches it.
QtSpeechSynthesizer::~QtSpeechSynthesizer()
{
    QObject::disconnect(volume_);
    if (engine_) engine_->setListener({});
}

bool QtSpeechSynthesizer::canSpeak() const
{
    SpeechEngine* speech = SpeechModule::engine();
    return speech && speech->hasEngine();
}

QList<SpeechVoice> QtSpeechSynthesizer::voices()
{
    QList<SpeechVoice> voices;
    if (!canSpeak()) return voices;
    for (const SpeechVoice& voice : engineVoices()) voices.append(voice);
    return voices;
}

// The engine reports the end by going back to ready, a failure by its error (again for every
// later utterance, without a change of state). A stop is ended here first, so the ready state it
// brings reports nothing.
SpeechEngineSpeaker* QtSpeechSynthesizer::engine()
{
    if (engine_) return engine_.get();
    SpeechEngine* speech = SpeechModule::engine();
    if (!speech) return nullptr;
    engine_ = speech->createSpeaker();
    AudioSession& session = AudioSession::sharedInstance();
    engine_->setVolume(session.outputVolume());
    volume_ = QObject::connect(&session, &AudioSession::outputVolumeChanged, &session,
                               [engine = engine_.get()](double volume) { engine->setVolume(volume); });
    engine_->setListener({[this](SpeechEngineSpeaker::State state) { stateChanged(state); }, [this] { end(false); }});
    return engine_.get();
}

void QtSpeechSynthesizer::stateChanged(SpeechEngineSpeaker::State state)
{
    if (state == SpeechEngineSpeaker::State::Speaking) begun_ = true;
    if (state == SpeechEngineSpeaker::State::Ready && begun_) end(true);
    if (state == SpeechEngineSpeaker::State::Error) end(false);
}

// The voices of every language the engine speaks, read once.
const std::vector<SpeechVoice>& QtSpeechSynthesizer::engineVoices()
{
    if (voices_) return *voices_;
    voices_.emplace();
    SpeechEngineSpeaker* speech = engine();
    if (!speech) return *voices_;
    const QLocale spoken = speech->locale();
    for (const QLocale& locale : speech->availableLocales()) {
        speech->setLocale(locale);
        for (const SpeechEngineVoice& voice : speech->availableVoices())
            voices_->push_back({voice.name, SpeechVoice::makeIdentifier(speech->engineName(), voice.locale, voice.name), voice.locale});
    }
    speech->setLocale(spoken);
    return *voices_;
}

// Without the speech module the utterance ends at once, not spoken.
void QtSpeechSynthesizer::speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended)
{
    end(false);
    if (voice) select(*voice);
    ended_ = std::move(ended);
    begun_ = false;
    if (SpeechEngineSpeaker* speech = engine()) return speech->say(text);
    end(false);
}

void QtSpeechSynthesizer::stop()
{
    end(false);
    if (engine_) engine_->stop();
}

bool QtSpeechSynthesizer::pauseSpeaking()
{
    if (!isSpeaking() || !engine_) return false;
    paused_ = true;
    engine_->pause();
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
    for (const SpeechVoice& known : engineVoices()) {
        if (known.identifier != voice.identifier) continue;
        engine_->setLocale(known.locale);
        engine_->setVoice(known.name);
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
