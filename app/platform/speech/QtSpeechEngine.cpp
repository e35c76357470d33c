/*
 * Reports whether Qt has a text-to-speech engine and makes speakers that use it.
 */
#include "app/platform/speech/QtSpeechEngine.h"

#include "app/platform/speech/QtSpeechSpeaker.h"

namespace kuldar {

bool QtSpeechEngine::hasEngine() const { return !QTextToSpeech::availableEngines().isEmpty(); }

std::unique_ptr<SpeechEngineSpeaker> QtSpeechEngine::createSpeaker() { return std::make_unique<QtSpeechSpeaker>(); }

}  // namespace kuldar

// Exported unmangled for lookup by name; the engine lives in this function, so callers must not
// delete it.
extern "C" __attribute__((visibility("default"))) kuldar::SpeechEngine* kq_speech_v1() {
    static kuldar::QtSpeechEngine engine;
    return &engine;
}
