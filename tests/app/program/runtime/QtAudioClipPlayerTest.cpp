#include "app/platform/AudioSession.h"
#include "app/program/runtime/QtAudioClipPlayer.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Sound effects and robot sounds play at the application's output volume, as speech does, and
// follow its changes: turned down, they are quiet too.
TEST(QtAudioClipPlayer, PlaysAtTheApplicationsOutputVolume)
{
    AudioSession& session = AudioSession::sharedInstance();
    session.setOutputVolume(0.3);
    QtAudioClipPlayer player;
    EXPECT_FALSE(player.volume()) << "nothing is made before the first play";
    player.play(QStringLiteral("/nonexistent/sound.mp3"), {});
    ASSERT_TRUE(player.volume());
    EXPECT_NEAR(*player.volume(), 0.3, 1e-6);
    session.setOutputVolume(0.05);
    EXPECT_NEAR(*player.volume(), 0.05, 1e-6);
    session.setOutputVolume(1.0);
    EXPECT_NEAR(*player.volume(), 1.0, 1e-6);
}

}  // namespace
}  // namespace kuldar
