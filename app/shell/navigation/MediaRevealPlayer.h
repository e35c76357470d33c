#pragma once

#include "app/shell/navigation/RevealPlayer.h"

#include <QImage>
#include <QPointer>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace kuldar {

// The reveal player over QtMultimedia: no audio output (muted), frames drawn fitted on a
// transparent view, and it stays on the last frame at the end.
class MediaRevealPlayer : public RevealPlayer {
    Q_OBJECT
public:
    explicit MediaRevealPlayer(QObject* parent = nullptr);
    ~MediaRevealPlayer() override;

    void replaceCurrentItem(const QUrl& url) override;
    Status status() const override { return status_; }
    double durationSeconds() const override;
    void setRate(double rate) override;
    void seek(double seconds, double tolerance) override;
    QWidget* view() override;

    const QImage& currentFrame() const { return frame_; }

private:
    void setStatus(Status status);
    void frameArrived(const QVideoFrame& frame);

    QMediaPlayer* player_;
    QVideoSink* sink_;
    QPointer<QWidget> view_;
    QImage frame_;
    Status status_ = Status::Unknown;
};

}  // namespace kuldar
