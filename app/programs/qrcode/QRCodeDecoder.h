#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace kuldar {

// Finds a QR code (no other kind of code) in a picture. Safe on any thread.
class QRCodeDecoder {
public:
    // The first QR code's text (empty for a code that holds none), or none when the picture shows
    // no readable QR code.
    static std::optional<QString> decode(const QImage& image);
};

}  // namespace kuldar
