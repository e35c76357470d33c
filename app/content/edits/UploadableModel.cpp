/*
 * Describes the JSON properties common to the upload bodies and encodes a body through JsonMapper.
 * The chosen media is a plain member and not a described property, which keeps it out of the JSON.
 */
#include "app/content/edits/UploadableModel.h"

#include "app/content/edits/RobotIdentifiers.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

JsonClass UploadableModel::describedClass(const QString& name, const QList<JsonProperty>& own) {
    // Robots are declared raw because RobotIdentifiers::toJson already stores them as a finished
    // JSON array.
    QList<JsonProperty> properties{{QStringLiteral("title")},
                                   {QStringLiteral("isPublic"), QStringLiteral("public"), JsonType::Boolean},
                                   {QStringLiteral("robots"), {}, JsonType::Raw}};
    properties.append(own);
    return BaseModel::describedClass(name, properties);
}

QJsonObject UploadableModel::toJson() const { return JsonMapper::encode(*this); }

QList<qint64> UploadableModel::robots() const { return RobotIdentifiers::fromJson(jsonValue(QStringLiteral("robots"))); }

void UploadableModel::setRobots(const QList<qint64>& robots) { setJsonValue(QStringLiteral("robots"), RobotIdentifiers::toJson(robots)); }

}  // namespace kuldar
