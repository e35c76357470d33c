#pragma once

#include <QString>

#include <optional>

namespace kuldar {

struct CloudConfigModel;

// The longest video a program or an answer may carry: the cloud configuration's minutes, or 2
// minutes when the configuration names none (the video recorder's limit), so that a missing key
// never refuses every video.
class VideoLengthLimit {
public:
    static constexpr unsigned fallbackMinutes = 2;

    static unsigned minutes(const std::optional<CloudConfigModel>& configuration);
    // Equal to the limit is allowed; an unknown duration (the file did not open) is too long.
    static bool isTooLong(std::optional<double> seconds, unsigned minutes);
    // "Sorry, your video is too long. ..." with the minutes.
    static QString tooLongMessage(unsigned minutes);
};

}  // namespace kuldar
