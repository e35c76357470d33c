#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// A page of a service list: how many there are, and the addresses of the next and previous
// pages (none at either end), to be sent exactly as the service gave them.
class PageableModel : public JsonObject {
public:
    // The class of a page whose "results" are read by `element`.
    static JsonClass pageClass(const QString& name, JsonDecoder element);

    std::optional<qint64> count() const { return integer(QStringLiteral("count")); }
    std::optional<QString> next() const { return text(QStringLiteral("next")); }
    std::optional<QString> previous() const { return text(QStringLiteral("previous")); }
};

}  // namespace kuldar
