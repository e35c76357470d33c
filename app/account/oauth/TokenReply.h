#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// What a token endpoint answered, read in full: the tokens of a JSON object without "error", or
// else why not: the service's "error" and "error_description" when it gave them (empty when it
// did not, and the transport's text stands in).
struct TokenReply {
    std::optional<QVariantMap> tokens;
    QString error;
    QString description;

    static TokenReply read(const QByteArray& body, bool transportFailed);
};

}  // namespace kuldar
