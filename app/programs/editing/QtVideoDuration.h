#pragma once

#include "app/platform/MediaEngine.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "link/platform/MainQueueTimer.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace kuldar {

// Reads one video's duration with the media player and hands it over once, on the main queue and
// never before start() returns: none when the player reports an error or invalid media, or when
// nothing is known within the time limit, or without the media module. Deletes itself afterwards.
class QtVideoDuration : public QObject {
    Q_OBJECT
public:
    // A file the player cannot open may leave it silent: this is as long as it waits.
    static constexpr auto timeLimit = std::chrono::seconds(20);

    static void start(const QUrl& file, VideoDurationReading::Completion completion);

private:
    QtVideoDuration(const QUrl& file, VideoDurationReading::Completion completion);
    void durationKnown(qint64 milliseconds);
    void finish(std::optional<double> seconds);

    VideoDurationReading::Completion completion_;
    std::unique_ptr<MediaPlayback> player_;
    MainQueueTimer limit_;
    bool finished_ = false;
};

// The reader the application uses.
class QtVideoDurationReader : public VideoDurationReading {
public:
    void durationOfVideoAtUrl(const QUrl& file, Completion completion) override { QtVideoDuration::start(file, std::move(completion)); }
};

}  // namespace kuldar
