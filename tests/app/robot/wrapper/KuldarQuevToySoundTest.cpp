// Built-in animations and sounds: the droids' animation commands, the sounds the computer plays
// for the TX-5D and the TX-4, the M4 droids' stored audio, and the volume.
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

#include <map>

namespace kuldar::test {
namespace {

// Keeps the calls in order as text, so a test can check what was played, how often, and that
// nothing else was.
class RecordingSoundPlayer : public RobotSoundPlayer {
public:
    void playRobotSound(const QString& sound) override { calls.append(QStringLiteral("play ") + sound); }
    void stopRobotSound() override { calls.append(QStringLiteral("stop")); }
    QStringList calls;
};

class FixedAnimationSounds : public RobotAnimationSounds {
public:
    // Only the identifiers in the map have a sound. Here "3" gives "tx5d_sad" and "9" gives
    // nothing.
    std::optional<QString> soundForAnimation(const QString& identifier) override
    {
        const auto found = sounds.find(identifier);
        return found == sounds.end() ? std::nullopt : std::optional(found->second);
    }
    std::map<QString, QString> sounds{{QStringLiteral("3"), QStringLiteral("tx5d_sad")}};
};

class KuldarQuevToySoundTest : public WrapperTest {
protected:
    // The shared pointers refer to members of this fixture. They are set once the members exist
    // and cleared in the destructor's body, before the members go.
    KuldarQuevToySoundTest()
    {
        RobotSoundPlayer::setShared(&player);
        RobotAnimationSounds::setShared(&animationSounds);
    }
    ~KuldarQuevToySoundTest() override
    {
        RobotSoundPlayer::setShared(nullptr);
        RobotAnimationSounds::setShared(nullptr);
    }

    RecordingSoundPlayer player;
    FixedAnimationSounds animationSounds;
};

const std::vector<Model> droids{Model::tx5d, Model::m4k4, Model::m4p7};
const std::vector<Model> m4Droids{Model::m4k4, Model::m4p7};

TEST_F(KuldarQuevToySoundTest, TheDroidsPlayTheirAnimationsAndStopThemOrResetAMatrix)
{
    // The animation number is cut to 16 bits and sent high byte first: 70000 is 0x11170, which
    // leaves 0x11, 0x70.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playAnimation(70000, callback); },
                sentByEach(droids, 0x17, 5, {0x11, 0x70}));
    // The Kest and the rover also accept a stop, but on another device, where it resets their
    // matrix. The remaining models report it unsupported.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.stopAnimation(callback); },
                sentByEach(droids, 0x17, 43) +
                    sentByEach({Model::kest, Model::qvx}, 0x1A, 56));
}

TEST_F(KuldarQuevToySoundTest, TheComputerPlaysTheTx5dAndTx4SoundsAndTheM4DroidsTheirStoredAudio)
{
    // An empty Sent in a row is not the same as having no row: the operation is supported, so the
    // callback must stay silent, yet no command goes to the robot.
    const auto onTheComputer = each({Model::tx5d, Model::tx4}, [](Model) { return Sent{}; });
    // The M4 droids get the number cut to 16 bits, then a byte that is 0 for true and 2 for false.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playSound(QStringLiteral("70000"), true, callback); },
                onTheComputer + sentByEach(m4Droids, 0x1A, 7, {0x11, 0x70, 0}));
    // One call each from the TX-5D and the TX-4, with the name passed on whole and not cut as it
    // is for the droids.
    EXPECT_EQ(player.calls, QStringList({QStringLiteral("play 70000"), QStringLiteral("play 70000")}));
    player.calls.clear();
    // The number is read from the start of the text: the leading space is skipped and the words
    // after 17 are ignored, giving {0, 17, 2}.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playSound(QStringLiteral(" 17 beeps"), false, callback); },
                onTheComputer + sentByEach(m4Droids, 0x1A, 7, {0, 17, 2}));
    auto& m4 = wrapperOf(Model::m4p7);
    m4.playSound(QStringLiteral("beep"), true);
    EXPECT_EQ(sent(), Sent{sentBy(Model::m4p7, 0x1A, 7, {0, 0, 0})}) << "a name that is no number is sector 0";

    player.calls.clear();
    expectTable([](auto& wrapper, const auto& callback) { wrapper.stopSound(callback); },
                onTheComputer + sentByEach(m4Droids, 0x1A, 10));
    EXPECT_EQ(player.calls, QStringList({QStringLiteral("stop"), QStringLiteral("stop")}));
}

TEST_F(KuldarQuevToySoundTest, AnAnimationsSoundIsTheTx5dsAndPlaysOnlyWhenTheListHasOne)
{
    // Only the TX-5D has a row, so even the TX-4, whose other sounds the computer plays, must call
    // the callback here.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playAnimationSound(QStringLiteral("3"), callback); },
                {{Model::tx5d, {Sent{}}}});
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("play tx5d_sad")});
    // The size stays at 1 because the list has no entry for "9". The one call is still the sound
    // of animation 3.
    wrapperOf(Model::tx5d).playAnimationSound(QStringLiteral("9"));
    EXPECT_EQ(player.calls.size(), 1) << "an animation without a sound plays nothing";

    // Before the program runtime installs its player, sounds are silent and never unsupported.
    RobotSoundPlayer::setShared(nullptr);
    RobotAnimationSounds::setShared(nullptr);
    int calls = 0;
    auto& tx5d = wrapperOf(Model::tx5d);
    tx5d.playSound(QStringLiteral("beep"), true, [&calls] { ++calls; });
    tx5d.stopSound([&calls] { ++calls; });
    tx5d.playAnimationSound(QStringLiteral("3"), [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sent(), Sent{});
}

TEST_F(KuldarQuevToySoundTest, TheVolumeBelongsToTheM4DroidsAndTheLirk)
{
    const std::vector<Model> withVolume{Model::m4k4, Model::m4p7, Model::lirk};
    // The volume is cut to a byte, so 300 is sent as 44. Asking for the volume sends no data.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setVolume(300, callback); },
                sentByEach(withVolume, 0x1A, 8, {44}));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getVolume(callback); },
                sentByEach(withVolume, 0x1A, 9));
}

}  // namespace
}  // namespace kuldar::test
