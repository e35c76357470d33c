/*
 * Keeps one process-wide pointer, null until setShared stores a list; passing null removes it
 * again.
 */
#include "app/robot/wrapper/RobotAnimationSounds.h"

namespace kuldar {

namespace {

RobotAnimationSounds* installedSounds = nullptr;

}  // namespace

RobotAnimationSounds* RobotAnimationSounds::shared() { return installedSounds; }

void RobotAnimationSounds::setShared(RobotAnimationSounds* sounds) { installedSounds = sounds; }

}  // namespace kuldar
