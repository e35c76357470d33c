#pragma once

// Players and a voice that record what they are asked and report only when the test says, and
// a fixture with the shipped resource bundle, the English strings and virtual time.
#include "app/platform/Resources.h"
#include "app/program/runtime/AudioClipPlayer.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/SpeechSynthesizer.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/ManualQueue.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kuldar::test {

class FakeClipPlayer : public AudioClipPlayer {
public:
    void play(const QString& file, Finished finished) override
    {
        files.append(file);
        playing = true;
        finished_ = std::move(finished);
    }
    void pause() override
    {
        ++pauses;
        playing = false;
        finished_ = {};
    }
    bool isPlaying() const override { return playing; }

    // The file playing reaches its end, or fails.
    void end(bool playedToEnd)
    {
        playing = false;
        if (auto finished = std::exchange(finished_, {})) finished(playedToEnd);
    }

    QStringList files;
    bool playing = false;
    int pauses = 0;

private:
    Finished finished_;
};

// Keeps every utterance's report so that a test can deliver one late.
class FakeSpeech : public SpeechSynthesizer {
public:
    bool canSpeak() const override { return hasEngine; }
    QList<SpeechVoice> voices() override { return voiceList; }
    bool isSpeaking() const override { return speaking; }
    void speak(const QString& text, const std::optional<SpeechVoice>& voice, Ended ended) override
    {
        spoken.append(text);
        voicesUsed.push_back(voice);
        reports.push_back(std::move(ended));
        speaking = true;
    }
    void stop() override
    {
        ++stops;
        speaking = false;
    }

    // Utterance i (from 0) reports its end.
    void report(std::size_t utterance, bool spokenToEnd)
    {
        speaking = false;
        reports.at(utterance)(spokenToEnd);
    }

    bool hasEngine = true;
    QList<SpeechVoice> voiceList;
    QStringList spoken;
    std::vector<std::optional<SpeechVoice>> voicesUsed;
    std::vector<Ended> reports;
    bool speaking = false;
    int stops = 0;
};

// What completions heard, in order: 0 for success, else the error's code.
class Answers {
public:
    CanvasAudioPlayer::Completion record()
    {
        return [this](const std::optional<Error>& error) {
            if (error) {
                EXPECT_EQ(error->domain(), CanvasAudioPlayer::errorDomain);
            }
            codes.push_back(error ? error->code() : 0);
        };
    }
    std::vector<int> codes;
};

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest()
    {
        MainQueue::install(&queue);
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }
    ~AudioPlayerTest() override { MainQueue::install(nullptr); }

    ManualQueue queue;
    FakeClipPlayer* effects = new FakeClipPlayer;
    FakeClipPlayer* robotSounds = new FakeClipPlayer;
    FakeSpeech* speech = new FakeSpeech;
    CanvasAudioPlayer player{std::unique_ptr<AudioClipPlayer>(effects), std::unique_ptr<AudioClipPlayer>(robotSounds),
                             std::unique_ptr<SpeechSynthesizer>(speech)};
};

}  // namespace kuldar::test
