#pragma once

#include <QUrl>

#include <functional>
#include <optional>

namespace kuldar {

// How long a video lasts, as the program editors check it against the video limit: reported once,
// on the main queue, in seconds; none when the file does not open as a video (in time).
class VideoDurationReading {
public:
    using Completion = std::function<void(std::optional<double> seconds)>;

    virtual ~VideoDurationReading() = default;
    virtual void durationOfVideoAtUrl(const QUrl& file, Completion completion) = 0;

    // The media player's reader unless another is installed (tests install their own; none puts
    // the player's back).
    static VideoDurationReading& shared();
    static void install(VideoDurationReading* reader);
};

}  // namespace kuldar
