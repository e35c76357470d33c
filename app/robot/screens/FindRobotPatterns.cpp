/*
 * Turns a picture and a colour into the JSON list for the robot: the bundle gives the path, the
 * file is parsed into records, the first record's frames go to the callback, and each usable
 * record is recoloured and written back as JSON. No result means that the pattern could not be
 * found or read as a list, while an empty array is a valid result.
 */
#include "app/robot/screens/FindRobotPatterns.h"

#include "app/platform/ResourceBundle.h"

#include <QFile>

namespace kuldar {

namespace {

bool isWhite(const AnimationPalette& palette) {
    return palette.red == 255 && palette.green == 255 && palette.blue == 255;
}

}  // namespace

std::optional<QJsonArray> FindRobotPatterns::makeMatrixAnimations(FindRobotAnimation animation, FindRobotColor color,
                                                                  const ShowFrames& show) {
    const QString path = patternPath(animation);
    if (path.isEmpty()) return std::nullopt;
    return makeMatrixAnimationsFromFile(path, color, show);
}

std::optional<QJsonArray> FindRobotPatterns::makeMatrixAnimationsFromFile(const QString& path, FindRobotColor color,
                                                                          const ShowFrames& show) {
    // Opened as a file, never as a URL: names such as "#" would otherwise be read as fragments.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    auto records = AnimationData::listFromJson(file.readAll());
    if (!records) return std::nullopt;
    if (records->isEmpty()) return QJsonArray();
    // Runs before the loop's filter, so the first record's frames are shown even if it has no
    // palette and is then left out of the list.
    if (show) show(records->first().frames.value_or(QList<AnimationData::Frame>()), uiColor(color));
    QJsonArray list;
    for (AnimationData& record : *records) {
        if (!record.frames || !record.palettes) continue;
        recolor(record, color);
        list.append(record.toJson());
    }
    return list;
}

void FindRobotPatterns::recolor(AnimationData& record, FindRobotColor color) {
    if (!record.palettes) return;
    // QColor keeps 8-bit components exactly, so these are the display colour's components times
    // 255 cut toward zero.
    const QColor chosen = uiColor(color);
    for (AnimationPalette& palette : *record.palettes) {
        // With red chosen, 255, 255, 255 becomes 255, 0, 0, while 254, 255, 255 stays as it is.
        if (isWhite(palette)) palette = AnimationPalette{chosen.red(), chosen.green(), chosen.blue()};
    }
}

QString FindRobotPatterns::patternPath(FindRobotAnimation animation) {
    const auto bundle = ResourceBundle::nativeResourceBundle();
    if (!bundle) return {};
    return bundle->pathForResource(fileName(animation), QStringLiteral("json"), folder);
}

}  // namespace kuldar
