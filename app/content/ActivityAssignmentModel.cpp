/*
 * Maps the service's assignment objects to typed models through a table of property names, JSON
 * keys and kinds. The list decoder makes a model from each entry with that table, and the getters
 * then read the values by property name.
 */
#include "app/content/ActivityAssignmentModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& ActivityAssignmentModel::describedClass() {
    // Built once, on first use. The getters look values up by the first name of an entry, so
    // "identifier" must match there although the service's key is "id".
    static const JsonClass described{QStringLiteral("ActivityAssignmentModel"),
                                     {{QStringLiteral("identifier"), QStringLiteral("id")},
                                      {QStringLiteral("activityName"), QStringLiteral("name")},
                                      {QStringLiteral("images"), {}, JsonType::ObjectList,
                                       [](const QJsonObject& object) -> JsonModelPtr { return ImageContainerModel::fromJson(object); }},
                                      {QStringLiteral("progress"), {}, JsonType::Raw},
                                      {QStringLiteral("classes"), {}, JsonType::Raw},
                                      {QStringLiteral("activities"), {}, JsonType::Raw}}};
    return described;
}

QList<std::shared_ptr<ActivityAssignmentModel>> ActivityAssignmentModel::listFromJson(const QJsonValue& value) {
    const QList<JsonModelPtr> decoded = JsonMapper::decodeList(
        value, [](const QJsonObject& object) -> JsonModelPtr { return JsonMapper::decodeAs<ActivityAssignmentModel>(object); },
        describedClass().name);
    QList<std::shared_ptr<ActivityAssignmentModel>> assignments;
    // The static cast holds because the lambda above decodes every entry as this very class.
    for (const JsonModelPtr& model : decoded) assignments.append(std::static_pointer_cast<ActivityAssignmentModel>(model));
    return assignments;
}

}  // namespace kuldar
