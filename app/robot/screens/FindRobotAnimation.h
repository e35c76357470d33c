#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The pictures the find-my-robot popup can put on a Kest's matrix; each is a pattern file of the
// bundle named after its fileName. `count` is their number and is never drawn.
enum class FindRobotAnimation : int {
    minus = 0,
    hash,
    plus,
    one,
    two,
    twoArrow,
    twoSquare,
    three,
    threeBlocks,
    fourBlocks,
    eight,
    aLetter,
    arrow,
    bLetter,
    kest,
    cLetter,
    checkerBoard,
    diamond,
    hLetter,
    heart,
    kLetter,
    rLetter,
    smiley,
    kuldar,
    square,
    stripes,
    triangles,
    xLetter,
    count,
};

// 0 to 28; none for any other number.
std::optional<FindRobotAnimation> findRobotAnimationFromRawValue(int rawValue);
// The pattern file's base name; empty for `count`.
QString fileName(FindRobotAnimation animation);

}  // namespace kuldar
