#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace kuldar {

// Between the application's players, cameras and recorders and the system's media framework,
// which lives in a module of its own (kq_media, loaded through MediaModule the first time a video,
// a sound or the camera is used) so that the media libraries are not mapped at start. Abstract
// classes with inline members only: both sides compile this header, neither links the other.
// Change kMediaEngineEntry's version with any change here.

// One picture of a video or a camera as it came, with how its track says to show it.
struct MediaFrame {
    // Null for a frame that holds no picture.
    QImage image;
    bool mirrored = false;
    int rotationAngle = 0;
};

// One media player, with a sound output (at the default device) and a picture output when made
// with them. Main thread; the listener is called there.
class MediaPlayback {
public:
    enum class Playing { Stopped, Playing, Paused };
    enum class Status { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, Invalid };
    struct Listener {
        std::function<void(const MediaFrame&)> frame;
        std::function<void(Status)> statusChanged;
        std::function<void()> playingChanged;
        std::function<void(qint64 milliseconds)> durationChanged;
        std::function<void()> failed;
    };

    virtual ~MediaPlayback() = default;
    // Replaces the one before; none hears nothing.
    virtual void setListener(Listener listener) = 0;
    virtual void setSource(const QUrl& source) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual Playing playing() const = 0;
    virtual qint64 durationMilliseconds() const = 0;
    virtual void setPositionMilliseconds(qint64 position) = 0;
    virtual void setRate(double rate) = 0;
    // Of the sound output; nothing, and 0, without one.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
};

// The computer's default camera, and for capture its default microphone, photos and a recorder
// of QuickTime movies (H.264 and AAC). What is missing is left out. Main thread; the listener is
// called there.
class MediaCamera {
public:
    struct Listener {
        std::function<void(const MediaFrame&)> frame;
        std::function<void(int id, const QImage& image)> captured;
        std::function<void(int id, const QString& message)> captureFailed;
        std::function<void()> recorderStopped;
        std::function<void(int code, const QString& message)> recorderFailed;
    };

    virtual ~MediaCamera() = default;
    virtual void setListener(Listener listener) = 0;
    virtual bool hasCamera() const = 0;
    virtual bool hasMicrophone() const = 0;
    // Whether the camera has a format of this resolution; selects it.
    virtual bool supportsResolution(QSize size) const = 0;
    virtual void selectResolution(QSize size) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // A photo's id, or -1 with why in `error`.
    virtual int capture(QString* error) = 0;
    virtual void record(const QUrl& location) = 0;
    virtual void stopRecording() = 0;
    virtual bool isRecorderStopped() const = 0;
    virtual int recorderError() const = 0;
    virtual QUrl recordedLocation() const = 0;
};

class MediaEngine {
public:
    virtual ~MediaEngine() = default;
    virtual std::unique_ptr<MediaPlayback> createPlayback(bool withSound, bool withPictures) = 0;
    // Without capture: the camera's pictures only.
    virtual std::unique_ptr<MediaCamera> createCamera(bool withCapture) = 0;
    // Whether the computer has a camera (listed, whether or not it can be opened).
    virtual bool hasCamera() const = 0;
    // Converts a media file into an MPEG-4 file (H.264 video, AAC or MP3 sound); true when
    // `output` (overwritten) was written whole. Blocks: any thread but the main one.
    virtual bool transcodeToMpeg4(const QString& input, const QString& output) = 0;
};

// The module's entry: the one media engine of the process.
using MediaEngineEntry = MediaEngine*();
inline constexpr char kMediaEngineModule[] = "kq_media";
inline constexpr char kMediaEngineEntry[] = "kq_media_v1";

}  // namespace kuldar
