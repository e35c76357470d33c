#pragma once

#include "app/robot/screens/AnimationData.h"
#include "app/robot/screens/FindRobotAnimation.h"
#include "app/robot/screens/FindRobotColor.h"

#include <QColor>
#include <QJsonArray>

#include <functional>
#include <optional>

namespace kuldar {

// The pictures the find-my-robot popup sends to a Kest: pattern files of the resource bundle
// (find-my-robot/<fileName>.json, a JSON list of animation records) whose white is painted in the
// chosen colour and handed to the robot as a list of JSON objects. Main thread; files are read
// synchronously (they are small).
class FindRobotPatterns {
public:
    static inline const QString folder = QStringLiteral("find-my-robot");

    // Shows the frames of the first record in the colour.
    using ShowFrames = std::function<void(const QList<AnimationData::Frame>& frames, const QColor& color)>;

    // The robot list of the picture in the colour, after showing its first record's frames; an
    // empty list for a file with no records (nothing shown); none when the file is missing or is
    // not a list of records (nothing shown). Records without frames or palette are left out: the
    // robot could show nothing of them.
    static std::optional<QJsonArray> makeMatrixAnimations(FindRobotAnimation animation, FindRobotColor color,
                                                          const ShowFrames& show);
    // The same from a file of the caller's.
    static std::optional<QJsonArray> makeMatrixAnimationsFromFile(const QString& path, FindRobotColor color,
                                                                  const ShowFrames& show);
    // Palette entries of exactly 255, 255, 255 take the colour's components (each 0 to 255, cut
    // toward zero); every other entry stays.
    static void recolor(AnimationData& record, FindRobotColor color);
    // The bundle's pattern file of the picture; empty when there is none.
    static QString patternPath(FindRobotAnimation animation);
};

}  // namespace kuldar
