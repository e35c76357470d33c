#include "app/content/edits/UploadableProgramModel.h"

#include "app/content/edits/RobotIdentifiers.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& UploadableProgramModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("UploadableProgramModel"),
        {{QStringLiteral("title")},
         {QStringLiteral("programDescription"), QStringLiteral("description")},
         {QStringLiteral("isPublic"), QStringLiteral("public"), JsonType::Boolean},
         {QStringLiteral("robots"), {}, JsonType::Raw},
         {QStringLiteral("virtualEnv"), {}, JsonType::Boolean}});
    return described;
}

QJsonObject UploadableProgramModel::toJson() const { return JsonMapper::encode(*this); }

QList<qint64> UploadableProgramModel::robots() const { return RobotIdentifiers::fromJson(jsonValue(QStringLiteral("robots"))); }

void UploadableProgramModel::setRobots(const QList<qint64>& robots) {
    setJsonValue(QStringLiteral("robots"), RobotIdentifiers::toJson(robots));
}

}  // namespace kuldar
