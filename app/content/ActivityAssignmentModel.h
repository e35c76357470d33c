#pragma once

#include "app/content/records/ImageContainerModel.h"
#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QJsonValue>

namespace kuldar {

// A teacher's assignment of an activity to classes, as the assignments list gives it. The
// classes, the learners' progress and the activities stay as the service sent them: the class
// screens read them.
class ActivityAssignmentModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a list whose entries are not objects that map.
    static QList<std::shared_ptr<ActivityAssignmentModel>> listFromJson(const QJsonValue& value);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> activityName() const { return text(QStringLiteral("activityName")); }
    ImageContainerList images() const { return objects<ImageContainerModel>(QStringLiteral("images")); }
    QJsonValue progress() const { return jsonValue(QStringLiteral("progress")).value<QJsonValue>(); }
    QJsonValue classes() const { return jsonValue(QStringLiteral("classes")).value<QJsonValue>(); }
    QJsonValue activities() const { return jsonValue(QStringLiteral("activities")).value<QJsonValue>(); }
};

using ActivityAssignmentPtr = std::shared_ptr<ActivityAssignmentModel>;
using ActivityAssignmentList = QList<ActivityAssignmentPtr>;

}  // namespace kuldar
