/*
 * Converts LED-matrix animations between JSON and AnimationData, strictly on the way in. Reading
 * works inwards from list to record, frame, row and index, and a wrong shape at any of these
 * depths fails the whole call, so a caller gets complete data or none. Writing skips absent
 * fields, so a missing key and an empty array stay distinct in both directions.
 */
#include "app/robot/screens/AnimationData.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace kuldar {

namespace {

std::optional<AnimationData::Row> rowFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    AnimationData::Row row;
    for (const QJsonValue& index : value.toArray()) {
        const auto number = wholeNumber(index);
        if (!number) return std::nullopt;
        row.append(*number);
    }
    return row;
}

std::optional<AnimationData::Frame> frameFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    AnimationData::Frame frame;
    for (const QJsonValue& rowValue : value.toArray()) {
        auto row = rowFromJson(rowValue);
        if (!row) return std::nullopt;
        frame.append(std::move(*row));
    }
    return frame;
}

// The result tells whether the value is acceptable, not whether there were frames: a missing key
// gives true with frames left unset, while a JSON null is not undefined and fails as a non-array.
// The list is built apart and moved in last, so a failure leaves frames untouched.
bool readFrames(const QJsonValue& value, std::optional<QList<AnimationData::Frame>>& frames) {
    if (value.isUndefined()) return true;
    if (!value.isArray()) return false;
    QList<AnimationData::Frame> all;
    for (const QJsonValue& frameValue : value.toArray()) {
        auto frame = frameFromJson(frameValue);
        if (!frame) return false;
        all.append(std::move(*frame));
    }
    frames = std::move(all);
    return true;
}

bool readPalettes(const QJsonValue& value, std::optional<QList<AnimationPalette>>& palettes) {
    if (value.isUndefined()) return true;
    if (!value.isArray()) return false;
    QList<AnimationPalette> all;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isObject()) return false;
        // An empty object passes as a colour without components; one bad entry rejects the whole
        // palette.
        const auto palette = AnimationPalette::fromJson(entry.toObject());
        if (!palette) return false;
        all.append(*palette);
    }
    palettes = std::move(all);
    return true;
}

QJsonArray framesToJson(const QList<AnimationData::Frame>& frames) {
    QJsonArray all;
    for (const AnimationData::Frame& frame : frames) {
        QJsonArray rows;
        for (const AnimationData::Row& row : frame) {
            QJsonArray indexes;
            for (int index : row) indexes.append(index);
            rows.append(indexes);
        }
        all.append(rows);
    }
    return all;
}

}  // namespace

std::optional<int> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range test must come before the cast, because converting a double that does not fit an
    // int is undefined. So 30.0 gives 30, 30.5 fails the trunc test and 2147483648 fails the upper
    // bound.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

std::optional<AnimationData> AnimationData::fromJson(const QJsonObject& object) {
    AnimationData data;
    if (!readFrames(object.value(QLatin1String("frames")), data.frames)) return std::nullopt;
    if (!readPalettes(object.value(QLatin1String("palette")), data.palettes)) return std::nullopt;
    if (const QJsonValue fps = object.value(QLatin1String("fps")); !fps.isUndefined()) {
        data.fps = wholeNumber(fps);
        // Without this check a malformed rate such as "fast" would look the same as a missing one.
        if (!data.fps) return std::nullopt;
    }
    if (const QJsonValue transition = object.value(QLatin1String("transition")); !transition.isUndefined()) {
        if (!transition.isString()) return std::nullopt;
        data.transition = transition.toString();
    }
    return data;
}

std::optional<QList<AnimationData>> AnimationData::listFromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A valid document may also have an object at its root, hence the second test. The text []
    // gives an empty list, not none.
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    QList<AnimationData> records;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject()) return std::nullopt;
        auto record = fromJson(value.toObject());
        if (!record) return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

QJsonObject AnimationData::toJson() const {
    QJsonObject object;
    if (frames) object.insert(QStringLiteral("frames"), framesToJson(*frames));
    if (palettes) {
        QJsonArray entries;
        for (const AnimationPalette& palette : *palettes) entries.append(palette.toJson());
        object.insert(QStringLiteral("palette"), entries);
    }
    if (fps) object.insert(QStringLiteral("fps"), *fps);
    if (transition) object.insert(QStringLiteral("transition"), *transition);
    return object;
}

}  // namespace kuldar
