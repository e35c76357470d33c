#pragma once

#include "app/platform/MediaEngine.h"
#include "app/program/runtime/AudioClipPlayer.h"

#include <QMetaObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace kuldar {

// An AudioClipPlayer over the media module. The player and its output are made on the first play,
// so that a start-up without sounds loads no media module. It plays at the application's output
// volume (AudioSession), as speech does, following its changes. Without a sound device the back
// end plays to nowhere and reports the end all the same; a file it cannot play ends as not played,
// as does every clip without the media module (a turn later, as a report of the player would).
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
    // Null without the media module.
    MediaPlayback* player();
    void finish(bool playedToEnd);

    std::unique_ptr<MediaPlayback> player_;
    QMetaObject::Connection volume_;
    Finished finished_;
    std::uint64_t clip_ = 0;
    // Gone with this player: a report posted for a clip without the media module checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kuldar
