/*
 * Drives a media player and reports its changes to a listener. The audio output and the video sink
 * are made only when asked for, and the player merely points at them, so it has to go before they
 * do. Commands pass straight to the player, while its signals come back through handlers that skip
 * callbacks which are not set.
 */
#include "app/platform/media/QtMediaPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace kuldar {

namespace {

// Translates Qt's status so that users of the interface need not know QtMultimedia.
MediaPlayback::Status statusOf(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::NoMedia: return MediaPlayback::Status::NoMedia;
    case QMediaPlayer::LoadingMedia: return MediaPlayback::Status::Loading;
    case QMediaPlayer::LoadedMedia: return MediaPlayback::Status::Loaded;
    case QMediaPlayer::StalledMedia: return MediaPlayback::Status::Stalled;
    case QMediaPlayer::BufferingMedia: return MediaPlayback::Status::Buffering;
    case QMediaPlayer::BufferedMedia: return MediaPlayback::Status::Buffered;
    case QMediaPlayer::EndOfMedia: return MediaPlayback::Status::EndOfMedia;
    case QMediaPlayer::InvalidMedia: return MediaPlayback::Status::Invalid;
    }
    // Reached only for a value outside the cases above. Without a default label, compilers can
    // warn when the enum gains a value.
    return MediaPlayback::Status::NoMedia;
}

}  // namespace

QtMediaPlayback::QtMediaPlayback(bool withSound, bool withPictures) : player_(std::make_unique<QMediaPlayer>()) {
    if (withSound) {
        output_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(output_.get());
    }
    if (withPictures) {
        sink_ = std::make_unique<QVideoSink>();
        player_->setVideoSink(sink_.get());
        // Connected only when pictures are wanted. The check for a callback comes before
        // toImage(), so no conversion is done when nobody listens.
        QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(), [this](const QVideoFrame& frame) {
            if (!listener_.frame) return;
            listener_.frame({frame.toImage(), frame.mirrored(), static_cast<int>(frame.rotationAngle())});
        });
    }
    connectPlayer();
}

// The player stops before the sink and the output it plays to go, telling no one any more.
QtMediaPlayback::~QtMediaPlayback() {
    // The order matters: first the callbacks are emptied, then the signals are cut, and only then
    // does the player stop, so the changes that stopping causes reach nobody.
    listener_ = {};
    if (sink_) sink_->disconnect();
    player_->disconnect();
    player_->stop();
    player_.reset();
}

// The player is both sender and context of these connections, so they end with it. The handlers
// look up the callback at the time of the signal, which lets setListener() replace the listener at
// any point without reconnecting.
void QtMediaPlayback::connectPlayer() {
    QMediaPlayer* player = player_.get();
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [this](QMediaPlayer::MediaStatus status) {
        if (listener_.statusChanged) listener_.statusChanged(statusOf(status));
    });
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, player, [this] {
        // The callback carries no state; playing() gives the new one.
        if (listener_.playingChanged) listener_.playingChanged();
    });
    QObject::connect(player, &QMediaPlayer::durationChanged, player, [this](qint64 duration) {
        if (listener_.durationChanged) listener_.durationChanged(duration);
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this] {
        if (listener_.failed) listener_.failed();
    });
}

void QtMediaPlayback::setSource(const QUrl& source) { player_->setSource(source); }

QUrl QtMediaPlayback::source() const { return player_->source(); }

void QtMediaPlayback::play() { player_->play(); }

void QtMediaPlayback::pause() { player_->pause(); }

void QtMediaPlayback::stop() { player_->stop(); }

MediaPlayback::Playing QtMediaPlayback::playing() const {
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState: return Playing::Playing;
    case QMediaPlayer::PausedState: return Playing::Paused;
    // Leaves the switch for the shared return, which also answers for any value not listed.
    case QMediaPlayer::StoppedState: break;
    }
    return Playing::Stopped;
}

qint64 QtMediaPlayback::durationMilliseconds() const { return player_->duration(); }

void QtMediaPlayback::setPositionMilliseconds(qint64 position) { player_->setPosition(position); }

void QtMediaPlayback::setRate(double rate) { player_->setPlaybackRate(rate); }

// Without an audio output the volume is not remembered: volume() keeps returning 0.
void QtMediaPlayback::setVolume(float volume) {
    if (output_) output_->setVolume(volume);
}

float QtMediaPlayback::volume() const { return output_ ? output_->volume() : 0.0f; }

}  // namespace kuldar
