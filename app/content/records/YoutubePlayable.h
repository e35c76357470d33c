#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Something with a video on the video-sharing service that a player can show and resume.
class YoutubePlayable {
public:
    virtual ~YoutubePlayable() = default;
    virtual std::optional<QString> youtubeId() const = 0;
    virtual double currentPlaybackTime() const = 0;
    virtual void setCurrentPlaybackTime(double seconds) = 0;
};

}  // namespace kuldar
