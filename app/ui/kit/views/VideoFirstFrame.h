#pragma once

#include "app/platform/MediaEngine.h"
#include "app/ui/kit/views/Image.h"
#include "link/platform/MainQueueTimer.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace kuldar {

// Takes the first frame of one video with the media player and hands it over once: on the main
// queue, never before start() returns, none when the player reports an error, the video ends
// without a frame, nothing comes within the time limit, or the media module is missing. Deletes
// itself afterwards.
class VideoFirstFrame : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const Image&)>;

    static void start(const QUrl& source, Completion completion);
    // A video the player cannot open at all may leave it silent: this is as long as it waits.
    static constexpr auto timeLimit = std::chrono::seconds(20);

private:
    VideoFirstFrame(const QUrl& source, Completion completion);
    void frameArrived(const MediaFrame& frame);
    void finish(const Image& image);

    Completion completion_;
    std::unique_ptr<MediaPlayback> player_;
    MainQueueTimer limit_;
    bool finished_ = false;
};

}  // namespace kuldar
