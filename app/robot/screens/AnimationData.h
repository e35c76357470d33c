#pragma once

#include "app/robot/screens/AnimationPalette.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// One LED-matrix animation as a pattern file holds it and a robot stores it: frames of rows of
// palette indexes, the palette ("palette" in JSON), the frame rate and the transition, each
// optional and passed to the robot as it stands.
struct AnimationData {
    using Row = QList<int>;
    using Frame = QList<Row>;

    std::optional<QList<Frame>> frames;
    std::optional<QList<AnimationPalette>> palettes;
    std::optional<int> fps;
    std::optional<QString> transition;

    // None when a present key holds a value of another shape.
    static std::optional<AnimationData> fromJson(const QJsonObject& object);
    // None unless the value is an array of such objects.
    static std::optional<QList<AnimationData>> listFromJson(const QByteArray& json);
    // Only the fields present, under their JSON keys.
    QJsonObject toJson() const;

    bool operator==(const AnimationData&) const = default;
};

// A JSON number that is a whole number fitting an int; none otherwise.
std::optional<int> wholeNumber(const QJsonValue& value);

}  // namespace kuldar
