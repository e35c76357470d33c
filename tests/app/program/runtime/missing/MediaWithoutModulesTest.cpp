// Videos, sounds and speech whose modules cannot be found: a video says why in its place, sounds
// and speech end unplayed and unspoken instead of ending the application. A process of its own:
// a module, once loaded, stays.
#include "app/foundation/core/QtSpeechVoiceSource.h"
#include "app/platform/AppModules.h"
#include "app/platform/MediaModule.h"
#include "app/platform/SpeechModule.h"
#include "app/platform/VideoPlayerView.h"
#include "app/program/runtime/QtAudioClipPlayer.h"
#include "app/program/runtime/QtSpeechSynthesizer.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Screenshot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

class MediaWithoutModules : public testing::Test {
protected:
    MediaWithoutModules() {
        AppModules::setSearchPathsForTesting({empty.path()});
        MainQueue::install(&queue);
    }
    ~MediaWithoutModules() override {
        MainQueue::install(nullptr);
        AppModules::setSearchPathsForTesting({});
    }

    QTemporaryDir empty;
    ManualQueue queue;
};

TEST_F(MediaWithoutModules, AVideoFailsAndShowsWhyInItsPlace) {
    VideoPlayerView view;
    view.resize(320, 200);
    std::vector<VideoPlayerView::Status> statuses;
    QObject::connect(&view, &VideoPlayerView::statusChanged, &view, [&](VideoPlayerView::Status status) { statuses.push_back(status); });
    view.setSource(QUrl::fromLocalFile(empty.filePath(QStringLiteral("step.mp4"))));
    view.play();
    EXPECT_EQ(view.status(), VideoPlayerView::Status::Failed);
    EXPECT_EQ(statuses, std::vector{VideoPlayerView::Status::Failed});
    EXPECT_FALSE(view.isPlaying());
    EXPECT_EQ(view.source(), QUrl::fromLocalFile(empty.filePath(QStringLiteral("step.mp4"))));
    EXPECT_TRUE(MediaModule::error().contains("libkq_media.so")) << MediaModule::error().toStdString();
    // The reason is drawn in white on the black of the video.
    const QImage picture = screenshot(view, QStringLiteral("video-player-module-missing"));
    bool white = false;
    for (int y = 0; y < picture.height() && !white; ++y)
        for (int x = 0; x < picture.width() && !white; ++x) white = pixel(picture, {x, y}).lightness() > 200;
    EXPECT_TRUE(white);
}

TEST_F(MediaWithoutModules, SoundsAndSpeechEndUnplayedAndSilent) {
    std::vector<bool> clips;
    {
        QtAudioClipPlayer player;
        player.play(QStringLiteral("/sounds/beep.mp3"), [&](bool played) { clips.push_back(played); });
        EXPECT_FALSE(player.isPlaying());
        EXPECT_TRUE(clips.empty()) << "the report comes a turn later, as the player's would";
        queue.runUntilIdle();
        EXPECT_EQ(clips, std::vector{false});

        // A pause drops the report; a player gone before its report tells no one.
        player.play(QStringLiteral("/sounds/beep.mp3"), [&](bool played) { clips.push_back(played); });
        player.pause();
        player.play(QStringLiteral("/sounds/beep.mp3"), [&](bool played) { clips.push_back(played); });
    }
    queue.runUntilIdle();
    EXPECT_EQ(clips, std::vector{false});

    QtSpeechSynthesizer voice;
    EXPECT_FALSE(voice.canSpeak());
    EXPECT_TRUE(voice.voices().isEmpty());
    std::vector<bool> spoken;
    voice.speak(QStringLiteral("hello"), std::nullopt, [&](bool toEnd) { spoken.push_back(toEnd); });
    EXPECT_EQ(spoken, std::vector{false});
    EXPECT_FALSE(voice.isSpeaking());
    EXPECT_FALSE(voice.pauseSpeaking());
    voice.stop();
    EXPECT_TRUE(QtSpeechVoiceSource().voices().isEmpty());
    EXPECT_TRUE(SpeechModule::error().contains("libkq_speech.so")) << SpeechModule::error().toStdString();
}

}  // namespace
}  // namespace kuldar::test
