#pragma once

#include "app/program/runtime/SpeechSynthesizer.h"

namespace kuldar {

// A voice that can also hold an utterance and go on with it later (the steps' read-aloud). An
// utterance paused stays under way: isSpeaking() stays true until it ends or is stopped. Main
// thread only.
class PausableSpeechSynthesizer : public SpeechSynthesizer {
public:
    // Holds the utterance at once, not at a word's end; false when nothing was speaking.
    virtual bool pauseSpeaking() = 0;
    // Goes on where the utterance was held; nothing when it was not held.
    virtual void continueSpeaking() = 0;
    virtual bool isPaused() const = 0;
};

}  // namespace kuldar
