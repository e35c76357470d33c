#pragma once

// Photo files made at test time.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace kuldar::test {

// A JPEG file of the picture whose EXIF data gives the orientation `tag` (Qt's writer turns the
// pixels instead of writing the tag).
inline QByteArray jpegWithOrientation(const QImage& picture, int tag) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(picture);
    const char exif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,              // APP1, "Exif"
                         'I', 'I', 42, 0, 8, 0, 0, 0,                                    // little-endian TIFF
                         1, 0,                                                           // one entry
                         0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<char>(tag), 0, 0, 0,  // orientation
                         0, 0, 0, 0};
    return jpeg.left(2) + QByteArray(exif, sizeof exif) + jpeg.mid(2);
}

}  // namespace kuldar::test
