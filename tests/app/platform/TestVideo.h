#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kuldar::test {

// Writes a small MJPEG video in one colour (a videotestsrc pattern such as "red") of `frames`
// frames at 10 per second, with GStreamer's tools. Answers the reason when it cannot: tests skip
// then, since it depends on the plugins installed.
inline QString makeTestVideo(const QString& path, const QString& pattern, int frames) {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (launcher.isEmpty()) return QStringLiteral("gst-launch-1.0 is not installed");
    QProcess encoder;
    encoder.start(launcher, {QStringLiteral("-q"), QStringLiteral("videotestsrc"),
                             QStringLiteral("num-buffers=") + QString::number(frames),
                             QStringLiteral("pattern=") + pattern, QStringLiteral("!"),
                             QStringLiteral("video/x-raw,width=64,height=48,framerate=10/1"), QStringLiteral("!"),
                             QStringLiteral("jpegenc"), QStringLiteral("!"), QStringLiteral("avimux"), QStringLiteral("!"),
                             QStringLiteral("filesink"), QStringLiteral("location=") + path});
    if (!encoder.waitForFinished(30000) || encoder.exitCode() != 0 || !QFile::exists(path))
        return QStringLiteral("the installed GStreamer plugins cannot encode a video: ") +
               QString::fromLocal8Bit(encoder.readAllStandardError());
    return {};
}

// Whether GStreamer can encode H.264, which exporting a video to MPEG-4 needs.
inline bool canEncodeH264() {
    const QString inspector = QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0"));
    if (inspector.isEmpty()) return false;
    QProcess encoders;
    encoders.start(inspector, {QStringLiteral("--exists"), QStringLiteral("x264enc")});
    return encoders.waitForFinished(30000) && encoders.exitCode() == 0;
}

}  // namespace kuldar::test
