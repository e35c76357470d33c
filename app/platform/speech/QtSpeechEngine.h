#pragma once

#include "app/platform/SpeechEngine.h"

namespace kuldar {

// The speech module's engine: QtTextToSpeech's default engine.
class QtSpeechEngine : public SpeechEngine {
public:
    bool hasEngine() const override;
    std::unique_ptr<SpeechEngineSpeaker> createSpeaker() override;
};

}  // namespace kuldar
