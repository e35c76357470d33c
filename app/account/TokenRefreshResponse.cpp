/*
 * Reads the reply of a token refresh and lets it through only with a non-empty key and a readable
 * expiration date. The getters' empty defaults therefore do not show up on a response that
 * fromJson() returned.
 */
#include "app/account/TokenRefreshResponse.h"

#include "app/foundation/util/JsonValueTransformer.h"
#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& TokenRefreshResponse::describedClass() {
    static const JsonClass described = BaseModel::describedClass(
        QStringLiteral("TokenRefreshResponse"), {{QStringLiteral("key")}, {QStringLiteral("expirationDate"), {}, JsonType::Date}});
    // The base description is rebuilt with JsonValueTransformer's two converters, which
    // expirationDate is read and written with.
    static const JsonClass withDates{described.name, described.properties,
                                     JsonDates{JsonValueTransformer::dateFromString, JsonValueTransformer::jsonFromDate}};
    return withDates;
}

std::optional<TokenRefreshResponse> TokenRefreshResponse::fromJson(const QJsonValue& reply) {
    TokenRefreshResponse response;
    try {
        JsonMapper::decode(response, reply);
    } catch (const Error&) {
        // A reply the mapper refuses ends as none, like one without a usable key.
        return std::nullopt;
    }
    const std::optional<QString> key = response.text(QStringLiteral("key"));
    if (!key || key->isEmpty() || !response.date(QStringLiteral("expirationDate"))) return std::nullopt;
    return response;
}

}  // namespace kuldar
