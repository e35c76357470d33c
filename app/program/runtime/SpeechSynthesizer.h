#pragma once

#include "app/foundation/core/SpeechVoice.h"

#include <functional>
#include <optional>

namespace kuldar {

// The computer's voice, one utterance at a time (QtSpeechSynthesizer; tests use their own). Main
// thread only.
class SpeechSynthesizer {
public:
    // True when the utterance was spoken to its end, false when it was stopped or failed.
    using Ended = std::function<void(bool spokenToEnd)>;

    virtual ~SpeechSynthesizer() = default;

    // False when the system has no speech engine at all.
    virtual bool canSpeak() const = 0;
    // Every voice of every language the engine speaks.
    virtual QList<SpeechVoice> voices() = 0;
    virtual bool isSpeaking() const = 0;
    // Speaks in the voice (the engine's own without one). `ended` runs once, on the main thread,
    // possibly inside stop(); an utterance that replaces another ends that one first.
    virtual void speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended) = 0;
    // Stops at once, not at a word's end.
    virtual void stop() = 0;
};

}  // namespace kuldar
