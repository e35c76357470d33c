#include "app/program/runtime/QtAudioClipPlayer.h"

#include "app/platform/AudioSession.h"
#include "app/platform/MediaModule.h"
#include "link/platform/MainQueue.h"

#include <QUrl>

#include <utility>

namespace kuldar {

QtAudioClipPlayer::QtAudioClipPlayer() = default;

// The player goes telling no one, and the volume no longer reaches it.
QtAudioClipPlayer::~QtAudioClipPlayer()
{
    QObject::disconnect(volume_);
    player_.reset();
}

void QtAudioClipPlayer::play(const QString& file, Finished finished)
{
    finished_ = std::move(finished);
    const std::uint64_t clip = ++clip_;
    if (MediaPlayback* playback = player()) {
        playback->setSource(QUrl::fromLocalFile(file));
        playback->play();
        return;
    }
    // Only if this clip is still the last played: a later play has taken its report (a pause drops it).
    MainQueue::shared().post([this, alive = std::weak_ptr<bool>(alive_), clip] {
        if (alive.lock() && clip == clip_) finish(false);
    });
}

// What was paused never ends: its report is dropped with it.
void QtAudioClipPlayer::pause()
{
    finished_ = {};
    if (player_) player_->pause();
}

bool QtAudioClipPlayer::isPlaying() const
{
    return player_ && player_->playing() == MediaPlayback::Playing::Playing;
}

std::optional<double> QtAudioClipPlayer::volume() const
{
    if (!player_) return std::nullopt;
    return player_->volume();
}

MediaPlayback* QtAudioClipPlayer::player()
{
    if (player_) return player_.get();
    MediaEngine* media = MediaModule::engine();
    if (!media) return nullptr;
    player_ = media->createPlayback(true, false);
    AudioSession& session = AudioSession::sharedInstance();
    player_->setVolume(float(session.outputVolume()));
    volume_ = QObject::connect(&session, &AudioSession::outputVolumeChanged, &session,
                               [player = player_.get()](double volume) { player->setVolume(float(volume)); });
    player_->setListener({{},
                          [this](MediaPlayback::Status status) {
                              if (status == MediaPlayback::Status::EndOfMedia) finish(true);
                              if (status == MediaPlayback::Status::Invalid) finish(false);
                          },
                          {}, {}, [this] { finish(false); }});
    return player_.get();
}

void QtAudioClipPlayer::finish(bool playedToEnd)
{
    if (auto finished = std::exchange(finished_, {})) finished(playedToEnd);
}

}  // namespace kuldar
