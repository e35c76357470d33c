/*
 * Describes a record of three texts and unescapes line breaks and tabs as values are stored, by
 * overriding the setter for JSON values.
 */
#include "app/content/models/ProgramVersions.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ProgramVersions::describedClass() {
    static const JsonClass described{QStringLiteral("ProgramVersions"),
                                     {{QStringLiteral("draw")}, {QStringLiteral("text")}, {QStringLiteral("block")}}};
    return described;
}

std::shared_ptr<ProgramVersions> ProgramVersions::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<ProgramVersions>(object);
}

QString ProgramVersions::cleanDataString(const QString& text) {
    QString clean = text;
    // The four characters a, backslash, n, b become three. Cleaning a text again changes nothing,
    // since neither replacement brings in a backslash.
    clean.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    clean.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return clean;
}

void ProgramVersions::setJsonValue(const QString& property, const QVariant& value) {
    // Only texts are cleaned; other values, such as an empty variant, pass on unchanged.
    if (value.typeId() == QMetaType::QString) {
        JsonObject::setJsonValue(property, cleanDataString(value.toString()));
        return;
    }
    JsonObject::setJsonValue(property, value);
}

}  // namespace kuldar
