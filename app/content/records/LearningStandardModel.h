#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// One learning standard: its code (one word: blanks and tabs are taken out when read) and text.
class LearningStandardModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<LearningStandardModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> notation() const { return text(QStringLiteral("notation")); }
    std::optional<QString> standardDescription() const { return text(QStringLiteral("standardDescription")); }
};

}  // namespace kuldar
