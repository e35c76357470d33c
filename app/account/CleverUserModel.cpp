/*
 * Describes the Clever account's two texts to the JSON mapper and decodes a value into a new
 * record by that description.
 */
#include "app/account/CleverUserModel.h"

#include "app/content/models/ServiceKeys.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& CleverUserModel::describedClass() {
    // Built once, at the first call. The property `identifier` is read from the key "id".
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("CleverUserModel"),
        {{QStringLiteral("type")}, {QStringLiteral("identifier"), QStringLiteral("id"), JsonType::Text, {}, ServiceKeys::identifierText}});
    return described;
}

std::shared_ptr<CleverUserModel> CleverUserModel::fromJson(const QJsonValue& value) {
    auto user = std::make_shared<CleverUserModel>();
    JsonMapper::decode(*user, value);
    return user;
}

}  // namespace kuldar
