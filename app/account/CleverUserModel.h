#pragma once

#include "app/content/models/BaseModel.h"

#include <memory>

namespace kuldar {

// The Clever account that the Clever sign-in hands to the service's Clever route.
class CleverUserModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<CleverUserModel> fromJson(const QJsonValue& value);

    std::optional<QString> type() const { return text(QStringLiteral("type")); }
    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
};

}  // namespace kuldar
