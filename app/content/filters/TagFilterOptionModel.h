#pragma once

#include "app/content/models/BaseModel.h"

#include <QJsonValue>

#include <optional>

namespace kuldar {

// A theme tag of the activities: the "slug" sent in the query and the "title" shown.
class TagFilterOptionModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a reply that is no array of objects.
    static QList<std::shared_ptr<TagFilterOptionModel>> listFromJson(const QJsonValue& reply);

    std::optional<QString> value() const { return text(QStringLiteral("value")); }
    std::optional<QString> title() const { return text(QStringLiteral("title")); }
};

}  // namespace kuldar
