/*
 * Builds a list page's description: an integer count, two address texts and a result list read by
 * the caller's decoder.
 */
#include "app/content/models/PageableModel.h"

namespace kuldar {

JsonClass PageableModel::pageClass(const QString& name, JsonDecoder element) {
    return {name,
            {{QStringLiteral("count"), {}, JsonType::Integer},
             {QStringLiteral("next")},
             {QStringLiteral("previous")},
             {QStringLiteral("results"), {}, JsonType::ObjectList, std::move(element)}}};
}

}  // namespace kuldar
