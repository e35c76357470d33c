#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// How long an activity takes, as its display name.
class DurationModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<DurationModel> fromJson(const QJsonObject& object);

    std::optional<QString> name() const { return text(QStringLiteral("name")); }
};

}  // namespace kuldar
