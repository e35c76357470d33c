#include "app/content/edits/UploadableMediaModel.h"

#include "app/content/edits/RobotIdentifiers.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& UploadableMediaModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("UploadableMediaModel"),
        {{QStringLiteral("title")},
         {QStringLiteral("mediaDescription"), QStringLiteral("description")},
         {QStringLiteral("robots"), {}, JsonType::Raw},
         {QStringLiteral("isPublic"), QStringLiteral("public"), JsonType::Boolean}});
    return described;
}

QJsonObject UploadableMediaModel::toJson() const { return JsonMapper::encode(*this); }

QList<qint64> UploadableMediaModel::robots() const { return RobotIdentifiers::fromJson(jsonValue(QStringLiteral("robots"))); }

void UploadableMediaModel::setRobots(const QList<qint64>& robots) {
    setJsonValue(QStringLiteral("robots"), RobotIdentifiers::toJson(robots));
}

}  // namespace kuldar
