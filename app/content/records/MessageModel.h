#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

#include <QUrl>

#include <optional>

namespace kuldar {

// One announcement of the content service: a plain object, never stored. So far what the
// announcement popup shows (headline, text and a web link with more information); the
// announcements manager completes it.
class MessageModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<MessageModel> fromJson(const QJsonObject& object);

    std::optional<QString> title() const { return text(QStringLiteral("title")); }
    void setTitle(const std::optional<QString>& title) { setOptional(QStringLiteral("title"), title); }
    std::optional<QString> body() const { return text(QStringLiteral("body")); }
    void setBody(const std::optional<QString>& body) { setOptional(QStringLiteral("body"), body); }
    // The "link" of the service's record; none when it is missing or no valid address.
    std::optional<QUrl> url() const;
    void setUrl(const std::optional<QUrl>& url);
};

}  // namespace kuldar
