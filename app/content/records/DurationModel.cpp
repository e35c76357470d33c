/*
 * Describes the single JSON key "name" once, on first use, and has JsonMapper build the model from
 * an object through that description.
 */
#include "app/content/records/DurationModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& DurationModel::describedClass() {
    static const JsonClass described{QStringLiteral("DurationModel"), {{QStringLiteral("name")}}};
    return described;
}

std::shared_ptr<DurationModel> DurationModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<DurationModel>(object); }

}  // namespace kuldar
