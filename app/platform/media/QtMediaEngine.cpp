/*
 * Hands out QtMultimedia players and cameras, and passes conversions on to the GStreamer
 * transcoder.
 */
#include "app/platform/media/QtMediaEngine.h"

#include "app/platform/media/GstMpeg4Transcoder.h"
#include "app/platform/media/QtMediaCamera.h"
#include "app/platform/media/QtMediaPlayback.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace kuldar {

std::unique_ptr<MediaPlayback> QtMediaEngine::createPlayback(bool withSound, bool withPictures) {
    return std::make_unique<QtMediaPlayback>(withSound, withPictures);
}

std::unique_ptr<MediaCamera> QtMediaEngine::createCamera(bool withCapture) { return std::make_unique<QtMediaCamera>(withCapture); }

// Asks for the device list anew on each call, without opening a camera.
bool QtMediaEngine::hasCamera() const { return !QMediaDevices::videoInputs().isEmpty(); }

bool QtMediaEngine::transcodeToMpeg4(const QString& input, const QString& output) {
    return GstMpeg4Transcoder::transcode(input, output);
}

}  // namespace kuldar

// C linkage keeps the exported name unmangled, so it can be looked up by name. The engine is made
// on the first call and stays owned by this function.
extern "C" __attribute__((visibility("default"))) kuldar::MediaEngine* kq_media_v1() {
    static kuldar::QtMediaEngine engine;
    return &engine;
}
