#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace kuldar {

// The kinds of media the document and photo pickers accept. Used like an enumeration
// (`MediaType::png`); equal and hashed by the number, which callers pass around.
class MediaType {
public:
    enum Value : int {
        image = 0,
        video = 1,
        mpeg4Movie = 2,
        png = 3,
        jpeg = 4,
    };

    constexpr MediaType(Value value) : value_(value) {}  // NOLINT: used as the enumeration
    constexpr operator Value() const { return value_; }  // NOLINT

    // None for any number outside 0 to 4.
    static std::optional<MediaType> initRawValue(int rawValue);
    constexpr int rawValue() const { return value_; }
    // The uniform type identifier: "public.image", "public.video", "public.mpeg-4", "public.png",
    // "public.jpeg".
    QString typeIdentifier() const;
    // The content type as the desktop names it (a MIME type; image/* and video/* for the whole
    // families): what a file dialog filters by.
    QString utType() const;

private:
    Value value_;
};

}  // namespace kuldar

template <>
struct std::hash<kuldar::MediaType> {
    std::size_t operator()(kuldar::MediaType type) const noexcept { return std::hash<int>()(type.rawValue()); }
};
