/*
 * Describes a two-text record and decodes one from a JSON object, with the mapper driven by the
 * static description.
 */
#include "app/content/models/AssetModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& AssetModel::describedClass() {
    static const JsonClass described{QStringLiteral("AssetModel"), {{QStringLiteral("identifier")}, {QStringLiteral("asset")}}};
    return described;
}

std::shared_ptr<AssetModel> AssetModel::fromJson(const QJsonObject& object) { return JsonMapper::decodeAs<AssetModel>(object); }

}  // namespace kuldar
