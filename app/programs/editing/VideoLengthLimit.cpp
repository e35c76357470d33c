/*
 * Turns the cloud configuration's minutes into the limit a video is held to, and words the
 * refusal.
 */
#include "app/programs/editing/VideoLengthLimit.h"

#include "app/platform/StringFormat.h"
#include "app/foundation/config/CloudConfigModel.h"

namespace kuldar {

unsigned VideoLengthLimit::minutes(const std::optional<CloudConfigModel>& configuration) {
    // A configured 0 counts as unset, the same as no configuration at all.
    const unsigned configured = configuration ? configuration->videoLength : 0;
    return configured > 0 ? configured : fallbackMinutes;
}

// With 2 minutes the bound is 120.0 seconds: 120.0 passes, 120.5 is too long.
bool VideoLengthLimit::isTooLong(std::optional<double> seconds, unsigned minutes) { return !seconds || *seconds > double(minutes) * 60.0; }

QString VideoLengthLimit::tooLongMessage(unsigned minutes) {
    return localizedFormat(QStringLiteral("Sorry, your video is too long. Please edit it to under %@ minutes and try again."),
                           {QString::number(minutes)});
}

}  // namespace kuldar
