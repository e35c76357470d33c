#include "app/program/runtime/QtAudioClipPlayer.h"

#include "app/platform/AudioSession.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <utility>

namespace kuldar {

QtAudioClipPlayer::QtAudioClipPlayer() = default;

// The player goes before the output it plays to.
QtAudioClipPlayer::~QtAudioClipPlayer()
{
    player_.reset();
    output_.reset();
}

void QtAudioClipPlayer::play(const QString& file, Finished finished)
{
    if (!player_) makePlayer();
    finished_ = std::move(finished);
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}

// What was paused never ends: its report is dropped with it.
void QtAudioClipPlayer::pause()
{
    finished_ = {};
    if (player_) player_->pause();
}

bool QtAudioClipPlayer::isPlaying() const
{
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

std::optional<double> QtAudioClipPlayer::volume() const
{
    if (!output_) return std::nullopt;
    return output_->volume();
}

void QtAudioClipPlayer::makePlayer()
{
    output_ = std::make_unique<QAudioOutput>();
    AudioSession& session = AudioSession::sharedInstance();
    output_->setVolume(float(session.outputVolume()));
    QObject::connect(&session, &AudioSession::outputVolumeChanged, output_.get(),
                     [output = output_.get()](double volume) { output->setVolume(float(volume)); });
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia) finish(true);
                         if (status == QMediaPlayer::InvalidMedia) finish(false);
                     });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(), [this] { finish(false); });
}

void QtAudioClipPlayer::finish(bool playedToEnd)
{
    if (auto finished = std::exchange(finished_, {})) finished(playedToEnd);
}

}  // namespace kuldar
