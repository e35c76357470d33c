/*
 * Keeps one process-wide player pointer, null until setShared; a later call replaces it without
 * deleting.
 */
#include "app/robot/wrapper/RobotSoundPlayer.h"

namespace kuldar {

namespace {

RobotSoundPlayer* installedPlayer = nullptr;

}  // namespace

RobotSoundPlayer* RobotSoundPlayer::shared() { return installedPlayer; }

void RobotSoundPlayer::setShared(RobotSoundPlayer* player) { installedPlayer = player; }

}  // namespace kuldar
