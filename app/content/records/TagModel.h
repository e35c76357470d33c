/*
 * Gives typed access to a tag's texts, which are looked up by property name: the strings in the
 * accessors must match the names in describedClass(), so "identifier" is right here and the JSON
 * key "id" is not.
 */
#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// A subject, theme or class tag of an activity.
class TagModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<TagModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    std::optional<QString> url() const { return text(QStringLiteral("url")); }
};

}  // namespace kuldar
