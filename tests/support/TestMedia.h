#pragma once

// Media files made at test time: photos with an EXIF orientation and short videos.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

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

// A short red Matroska video with a tone at `path`, made with GStreamer's test sources when they
// and an H.264 encoder (for converting it) are installed; false otherwise.
inline bool makeTestVideo(const QString& path) {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    const QString inspector = QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0"));
    if (launcher.isEmpty() || inspector.isEmpty()) return false;
    QProcess encoders;
    encoders.start(inspector, {QStringLiteral("--exists"), QStringLiteral("x264enc")});
    if (!encoders.waitForFinished(30000) || encoders.exitCode() != 0) return false;
    QProcess maker;
    maker.start(launcher, QStringList{"-q", "videotestsrc", "num-buffers=10", "pattern=red", "!",
                                      "video/x-raw,width=64,height=48,framerate=10/1", "!", "jpegenc", "!",
                                      "matroskamux", "name=mux", "!", "filesink", "location=" + path,
                                      "audiotestsrc", "num-buffers=10", "!", "audioconvert", "!", "vorbisenc", "!", "mux."});
    return maker.waitForFinished(30000) && maker.exitCode() == 0 && QFile::exists(path);
}

}  // namespace kuldar::test
