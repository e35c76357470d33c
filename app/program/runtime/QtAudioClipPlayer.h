#pragma once

#include "app/program/runtime/AudioClipPlayer.h"

#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

namespace kuldar {

// An AudioClipPlayer over QtMultimedia. The media player and its output are made on the first
// play, so that a start-up without sounds loads no media back end. It plays at the application's
// output volume (AudioSession), as speech does, following its changes. Without a sound device the
// back end plays to nowhere and reports the end all the same; a file it cannot play ends as not
// played.
class QtAudioClipPlayer : public AudioClipPlayer {
public:
    QtAudioClipPlayer();
    ~QtAudioClipPlayer() override;
    QtAudioClipPlayer(const QtAudioClipPlayer&) = delete;
    QtAudioClipPlayer& operator=(const QtAudioClipPlayer&) = delete;

    void play(const QString& file, Finished finished) override;
    void pause() override;
    bool isPlaying() const override;
    // The volume it plays at; none before the first play.
    std::optional<double> volume() const;

private:
    void makePlayer();
    void finish(bool playedToEnd);

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    Finished finished_;
};

}  // namespace kuldar
