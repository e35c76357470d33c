/*
 * Drives the Qt camera through a still and a recording on a machine without a camera, and checks
 * that each attempt ends in one readable error. It needs a working media engine and skips itself
 * where a camera is present.
 */
#include "app/activities/media/recorder/QtRecorderCamera.h"
#include "app/platform/MediaModule.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// The computer's own camera, where it has none: every capture says so, once, and the recorder
// is never left recording.
TEST(QtRecorderCamera, WithoutACameraEveryCaptureSaysSoOnce) {
    ASSERT_TRUE(MediaModule::engine()) << MediaModule::error().toStdString();
    if (MediaModule::engine()->hasCamera()) GTEST_SKIP() << "this computer has a camera";
    QtRecorderCamera camera;
    EXPECT_FALSE(camera.hasVideoInput());
    EXPECT_TRUE(camera.supportsPreset(RecorderCamera::Preset::Photo));
    EXPECT_FALSE(camera.supportsPreset(RecorderCamera::Preset::Hd1920x1080));
    camera.startRunning();
    EXPECT_FALSE(camera.isRunning());

    QStringList stills;
    camera.captureStill([&](const QByteArray& jpeg, const std::optional<Error>& error) {
        stills << (error ? error->message() : QString::number(jpeg.size()));
    });
    // No queue is run in between, so the completion has to be called before captureStill returns.
    // Comparing the whole list also catches a second call.
    EXPECT_EQ(stills, QStringList{"No camera was found on this computer."});

    QStringList recordings;
    camera.setRecordingFinished([&](const QString& path, const std::optional<Error>& error) {
        recordings << path + " " + (error ? error->message() : QStringLiteral("written"));
    });
    camera.startRecording(QStringLiteral("/nowhere/capture.mov"));
    camera.stopRecording();
    // Start and stop together must give a single report, which still carries the path that was
    // asked for.
    EXPECT_EQ(recordings, QStringList{"/nowhere/capture.mov No camera was found on this computer."});
    EXPECT_FALSE(camera.isRecording());
}

}  // namespace
}  // namespace kuldar::test
