// The droids' built-in animations and the robots' sounds. The TX-5D and the TX-4 cannot play
// sounds themselves: the computer plays them (RobotSoundPlayer, installed by the program
// runtime), the TX-5D's animation sounds looked up in the runtime's asset list. The M4 droids
// play audio files they store.
#include "app/robot/wrapper/KuldarQuevModel.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "app/robot/wrapper/LeadingInteger.h"
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"

namespace kuldar {

namespace {

// Playback modes of the M4 droids' audio files.
constexpr std::uint64_t kInterruptingPlayback = 0;
constexpr std::uint64_t kQueuedPlayback = 2;

bool soundsPlayOnTheComputer(KuldarQuevModel model)
{
    return model == KuldarQuevModel::tx5d || model == KuldarQuevModel::tx4;
}

}  // namespace

void KuldarQuevToy::playAnimation(std::int64_t animationId, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRAnimatronicPlayAnimation>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.playAnimationWithAnimationIndex(gate::cutTo16(animationId), target);
    });
}

void KuldarQuevToy::stopAnimation(const UnsupportedCallback& unsupported)
{
    resetLedMatrix([this, unsupported] {
        gate::sendOr<KDRAnimatronicStopAnimation>(unsupported, toy_, [](const auto& command, uint8_t target) {
            command.stopAnimationWithTarget(target);
        });
    });
}

void KuldarQuevToy::playAnimationSound(const QString& identifier, const UnsupportedCallback& unsupported)
{
    if (model() != KuldarQuevModel::tx5d) {
        gate::unsupported(unsupported);
        return;
    }
    auto* const sounds = RobotAnimationSounds::shared();
    auto* const player = RobotSoundPlayer::shared();
    if (!sounds || !player) return;
    if (const auto sound = sounds->soundForAnimation(identifier)) player->playRobotSound(*sound);
}

void KuldarQuevToy::playSound(const QString& sound, bool interrupt, const UnsupportedCallback& unsupported)
{
    if (soundsPlayOnTheComputer(model())) {
        if (auto* const player = RobotSoundPlayer::shared()) player->playRobotSound(sound);
        return;
    }
    gate::sendOr<KDRIoPlayAudioFile>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.playAudioFileWithStartingSector(gate::cutTo16(leadingInteger(sound)),
                                                interrupt ? kInterruptingPlayback : kQueuedPlayback, target);
    });
}

// The TX-4's sounds play on the computer like the TX-5D's, so they stop there too.
void KuldarQuevToy::stopSound(const UnsupportedCallback& unsupported)
{
    if (soundsPlayOnTheComputer(model())) {
        if (auto* const player = RobotSoundPlayer::shared()) player->stopRobotSound();
        return;
    }
    gate::sendOr<KDRIoStopAllAudio>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.stopAllAudioWithTarget(target);
    });
}

void KuldarQuevToy::getVolume(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoGetAudioVolume>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.getAudioVolumeWithTarget(target);
    });
}

void KuldarQuevToy::setVolume(std::int64_t volume, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoSetAudioVolume>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.setAudioVolumeWithAudioVolume(gate::cutTo8(volume), target);
    });
}

}  // namespace kuldar
