#include "app/content/records/MessageModel.h"

#include "app/platform/json/JsonMapper.h"

namespace kuldar {

const JsonClass& MessageModel::describedClass() {
    static const JsonClass described{QStringLiteral("MessageModel"),
                                     {{QStringLiteral("title")}, {QStringLiteral("body")}, {QStringLiteral("url"), QStringLiteral("link")}}};
    return described;
}

std::shared_ptr<MessageModel> MessageModel::fromJson(const QJsonObject& object) {
    return JsonMapper::decodeAs<MessageModel>(object);
}

std::optional<QUrl> MessageModel::url() const {
    const std::optional<QString> link = text(QStringLiteral("url"));
    if (!link) return std::nullopt;
    const QUrl url(*link, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    return url;
}

void MessageModel::setUrl(const std::optional<QUrl>& url) {
    setOptional(QStringLiteral("url"), url ? std::optional<QString>(url->toString()) : std::nullopt);
}

}  // namespace kuldar
