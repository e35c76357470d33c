#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// What the content-pack service's version document says, read from the document as it came: it
// is outside input, so anything of an unexpected kind is passed over.
class CMSVersionDocument {
public:
    // The keys of the file addresses of a version.
    static inline const QString mainKey = QStringLiteral("main");
    static inline const QString metadataKey = QStringLiteral("metadata");

    // The highest of the texts under "versions", by CMSContentVersion's order (of equal versions
    // the one listed last); none when there is no such list or no text in it.
    static std::optional<QString> hostedVersion(const QJsonObject& document);
    // The assets of the first of "variants": each "url" holding "metadata" anywhere under
    // "metadata", any other under "main", a later asset replacing an earlier one of its key.
    // Assets without a text "url", or with one that is no absolute address, are passed over.
    static QMap<QString, QUrl> fileAddresses(const QJsonObject& document);
    // The SHA-256 the same assets publish under "sha256" (64 hex digits, given in lower case), by
    // the same keys; an asset without one, or with anything else there, has none.
    static QMap<QString, QString> fileDigests(const QJsonObject& document);
};

}  // namespace kuldar
