/*
 * Maps the cloud configuration's JSON onto its model structs. The top-level fromJson reads the
 * fields through small lookup helpers, and the helpers for nested objects and arrays call the
 * fromJson of the type they fill, so the calls descend as the document does. Values of the wrong
 * type become zero, empty or none instead of stopping the read.
 */
#include "app/foundation/config/CloudConfigModel.h"

#include <QJsonArray>

#include <limits>

namespace kuldar {

namespace {

QString text(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toString(); }

// Whole numbers from 0 up; anything else (a fraction, a negative number, a text) reads as 0.
quint32 unsignedNumber(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // The -1 marks whatever is not a whole number, so 12.5 or a text ends as 0 by the same test as
    // a negative number. 4294967296 is one above the range and also gives 0 instead of wrapping
    // round.
    const qint64 number = value.toInteger(-1);
    if (number < 0 || number > std::numeric_limits<quint32>::max()) return 0;
    return quint32(number);
}

template <typename Part>
std::optional<Part> part(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // None means the key is missing or holds no object; an empty object still gives a part, with
    // its fields at their defaults.
    if (!value.isObject()) return std::nullopt;
    return Part::fromJson(value.toObject());
}

template <typename Element>
QList<Element> elements(const QJsonObject& object, const char* key) {
    QList<Element> read;
    // Entries that are not objects are skipped, so the list can be shorter than the array; the
    // order is kept.
    for (const QJsonValue& element : object.value(QLatin1String(key)).toArray())
        if (element.isObject()) read.append(Element::fromJson(element.toObject()));
    return read;
}

}  // namespace

AppVersionModel AppVersionModel::fromJson(const QJsonObject& object) {
    AppVersionModel model;
    const QJsonValue code = object.value(QLatin1String("code"));
    // The text "412" and the number 412 both give 412; a text that is not a number gives 0.
    model.code = code.isString() ? code.toString().toLongLong() : code.toInteger();
    model.name = text(object, "name");
    return model;
}

VersionModel VersionModel::fromJson(const QJsonObject& object) { return {part<AppVersionModel>(object, "ios")}; }

PlatformModel PlatformModel::fromJson(const QJsonObject& object) { return {text(object, "api_version")}; }

CorvaneSubcategoryModel CorvaneSubcategoryModel::fromJson(const QJsonObject& object) {
    // The values are matched to the members by position, and all three are texts, so a changed
    // order would still compile and fill the wrong fields.
    return {text(object, "id"), text(object, "title"), text(object, "slug")};
}

CorvaneCategoryModel CorvaneCategoryModel::fromJson(const QJsonObject& object) {
    return {text(object, "id"), text(object, "title"), text(object, "slug"),
            elements<CorvaneSubcategoryModel>(object, "subcategories")};
}

std::optional<CloudConfigModel> CloudConfigModel::fromJson(const QJsonValue& document) {
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.toObject();
    CloudConfigModel model;
    model.version = part<VersionModel>(object, "version");
    model.videoLength = unsignedNumber(object, "video_length");
    model.matrixAnimTotalFrameLimit = unsignedNumber(object, "matrix_anim_total_frame_limit");
    model.matrixAnimFrameLimit = unsignedNumber(object, "matrix_anim_frame_limit");
    model.categories = elements<CorvaneCategoryModel>(object, "corvane");
    model.platform = part<PlatformModel>(object, "platform");
    return model;
}

}  // namespace kuldar
