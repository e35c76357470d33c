#pragma once

#include "app/program/runtime/PausableSpeechSynthesizer.h"

#include "app/platform/SpeechEngine.h"

#include <QMetaObject>

#include <memory>
#include <vector>

namespace kuldar {

// A SpeechSynthesizer over the system's default speech engine (the speech module), made on the
// first use (the engine connects to the sound server). It speaks at the application's output
// volume (AudioSession). Voices carry the identifiers SpeechVoiceHelper stores. An engine without
// a sound device fails every utterance, which then ends as not spoken, so nothing waits for it;
// without the speech module nothing speaks (canSpeak() is false) and every utterance ends so too.
class QtSpeechSynthesizer : public PausableSpeechSynthesizer {
public:
    QtSpeechSynthesizer();
    ~QtSpeechSynthesizer() override;
    QtSpeechSynthesizer(const QtSpeechSynthesizer&) = delete;
    QtSpeechSynthesizer& operator=(const QtSpeechSynthesizer&) = delete;

    bool canSpeak() const override;
    QList<SpeechVoice> voices() override;
    bool isSpeaking() const override { return static_cast<bool>(ended_); }
    void speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended) override;
    void stop() override;
    bool pauseSpeaking() override;
    void continueSpeaking() override;
    bool isPaused() const override { return paused_; }

private:
    // The speaker, made at the first call; null without the speech module.
    SpeechEngineSpeaker* engine();
    const std::vector<SpeechVoice>& engineVoices();
    void select(const SpeechVoice& voice);
    void stateChanged(SpeechEngineSpeaker::State state);
    void end(bool spokenToEnd);

    std::unique_ptr<SpeechEngineSpeaker> engine_;
    std::optional<std::vector<SpeechVoice>> voices_;
    QMetaObject::Connection volume_;
    Ended ended_;
    // Whether the engine has begun the utterance under way: only then does its return to ready
    // mean the end, not a stop of the one before arriving late.
    bool begun_ = false;
    bool paused_ = false;
};

}  // namespace kuldar
