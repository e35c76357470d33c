/*
 * Turns a media kind's number into its two names through one table indexed by that number.
 */
#include "app/foundation/core/MediaType.h"

namespace kuldar {

namespace {

struct Names {
    const char* typeIdentifier;
    const char* mimeType;
};

// The order must follow MediaType::Value, since value_ is the index: png is 3, so entry 3 must be
// the public.png pair.
constexpr Names names[] = {
    {"public.image", "image/*"}, {"public.video", "video/*"}, {"public.mpeg-4", "video/mp4"},
    {"public.png", "image/png"}, {"public.jpeg", "image/jpeg"},
};

}  // namespace

std::optional<MediaType> MediaType::initRawValue(int rawValue) {
    if (rawValue < image || rawValue > jpeg) return std::nullopt;
    return MediaType(Value(rawValue));
}

QString MediaType::typeIdentifier() const { return QString::fromLatin1(names[value_].typeIdentifier); }

QString MediaType::utType() const { return QString::fromLatin1(names[value_].mimeType); }

}  // namespace kuldar
