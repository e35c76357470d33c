/*
 * Converts raw numbers to pictures and pictures to pattern names, with the enumerator's value as
 * the table index.
 */
#include "app/robot/screens/FindRobotAnimation.h"

#include <array>

namespace kuldar {

namespace {

// Must keep the enumerators' order: twoArrow is 5 and finds "2Arrow". `count` has an entry too, so
// at() does not throw for it.
constexpr std::array<const char*, 29> fileNames{
    "_", "#", "+", "1", "2", "2Arrow", "2Square", "3", "3Blocks", "4Blocks", "8", "A", "Arrow", "B", "Kest",
    "C", "CheckerBoard", "Diamond", "H", "Heart", "K", "R", "Smiley", "Kuldar", "Square", "Stripes", "Triangles",
    "X", ""};

}  // namespace

std::optional<FindRobotAnimation> findRobotAnimationFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue > int(FindRobotAnimation::count)) return std::nullopt;
    return FindRobotAnimation(rawValue);
}

QString fileName(FindRobotAnimation animation) { return QString::fromLatin1(fileNames.at(std::size_t(animation))); }

}  // namespace kuldar
