/*
 * Ties the service's learner objects to ClassStudentModel by one shared description built on first
 * use.
 */
#include "app/content/classes/ClassStudentModel.h"

#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ClassStudentModel::describedClass() {
    // The first string of each entry must match the name that the header's getters and setters
    // use; the second is the service's key where it differs, so a reply's "avatar" is read back
    // through profilePictureUrl().
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("ClassStudentModel"),
        {{QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("username")},
         {QStringLiteral("challengeId"), {}, JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("programId"), {}, JsonType::Text, {}, ServiceKeys::identifierText},
         {QStringLiteral("profilePictureUrl"), QStringLiteral("avatar")},
         {QStringLiteral("progress"), {}, JsonType::Integer},
         {QStringLiteral("approved"), {}, JsonType::Boolean}});
    return described;
}

std::shared_ptr<ClassStudentModel> ClassStudentModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<ClassStudentModel>(object); }

}  // namespace kuldar
