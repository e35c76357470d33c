#pragma once

#include "app/platform/MediaEngine.h"
#include "app/shell/navigation/RevealPlayer.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace kuldar {

// The reveal player over the media module: no audio output (muted), frames drawn fitted on a
// transparent view, and it stays on the last frame at the end. Without the media module every
// item fails.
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
    void mediaStatusChanged(MediaPlayback::Status media);

    // Null without the media module.
    std::unique_ptr<MediaPlayback> player_;
    bool hasItem_ = false;
    QPointer<QWidget> view_;
    QImage frame_;
    Status status_ = Status::Unknown;
};

}  // namespace kuldar
