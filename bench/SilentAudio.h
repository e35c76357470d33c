#pragma once

// Audio doubles of the benchmarks that run programs or the editor page: nothing plays, nothing
// speaks.
#include "app/program/runtime/AudioClipPlayer.h"
#include "app/program/runtime/SpeechSynthesizer.h"

namespace kuldar::bench {

class SilentClips : public AudioClipPlayer {
public:
    void play(const QString&, Finished) override {}
    void pause() override {}
    bool isPlaying() const override { return false; }
};

class SilentVoice : public SpeechSynthesizer {
public:
    bool canSpeak() const override { return false; }
    QList<SpeechVoice> voices() override { return {}; }
    bool isSpeaking() const override { return false; }
    void speak(const QString&, const std::optional<SpeechVoice>&, Ended) override {}
    void stop() override {}
};

}  // namespace kuldar::bench
