/*
 * Reads and writes one palette colour through two helpers that treat its components alike, so that
 * {"r": 255} yields red 255 with green and blue absent and is written back the same.
 */
#include "app/robot/screens/AnimationPalette.h"

#include "app/robot/screens/AnimationData.h"

namespace kuldar {

namespace {

// A missing key leaves the component absent; a key of another kind spoils the record.
bool readComponent(const QJsonObject& object, const char* key, std::optional<int>& component) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) return true;
    // wholeNumber gives none for a fraction, a string or null, so an empty component at this point
    // means a bad value, not a missing key.
    component = wholeNumber(value);
    return component.has_value();
}

void writeComponent(QJsonObject& object, const char* key, const std::optional<int>& component) {
    if (component) object.insert(QLatin1String(key), *component);
}

}  // namespace

std::optional<AnimationPalette> AnimationPalette::fromJson(const QJsonObject& object) {
    AnimationPalette palette;
    // The first bad component ends the reading, and the partly filled palette is dropped.
    if (!readComponent(object, "r", palette.red) || !readComponent(object, "g", palette.green) ||
        !readComponent(object, "b", palette.blue))
        return std::nullopt;
    return palette;
}

QJsonObject AnimationPalette::toJson() const {
    QJsonObject object;
    writeComponent(object, "r", red);
    writeComponent(object, "g", green);
    writeComponent(object, "b", blue);
    return object;
}

}  // namespace kuldar
