#pragma once

#include "app/platform/MediaEngine.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace kuldar {

// A playback over QtMultimedia's media player, its audio output and its video sink.
class QtMediaPlayback : public MediaPlayback {
public:
    QtMediaPlayback(bool withSound, bool withPictures);
    ~QtMediaPlayback() override;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void setSource(const QUrl& source) override;
    QUrl source() const override;
    void play() override;
    void pause() override;
    void stop() override;
    Playing playing() const override;
    qint64 durationMilliseconds() const override;
    void setPositionMilliseconds(qint64 position) override;
    void setRate(double rate) override;
    void setVolume(float volume) override;
    float volume() const override;

private:
    void connectPlayer();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QVideoSink> sink_;
    // Declared last, so that it goes first: it stops before its outputs go.
    std::unique_ptr<QMediaPlayer> player_;
    Listener listener_;
};

}  // namespace kuldar
