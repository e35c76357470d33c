/*
 * Gives typed access to the texts of a version-2 tag, looked up by the property names that
 * describedClass() lists; renaming a property means changing its string in both places, while a
 * new JSON key touches only the table.
 */
#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// A tag of the version-2 activity records.
class TagModelV2 : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<TagModelV2> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> name() const { return text(QStringLiteral("name")); }
    std::optional<QString> slug() const { return text(QStringLiteral("slug")); }
};

}  // namespace kuldar
