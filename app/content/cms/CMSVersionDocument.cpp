/*
 * Reads the version document with Qt's lenient JSON accessors, where a missing or mistyped value
 * becomes an empty array, object or string, so malformed input ends in an empty result and not an
 * error. Addresses and digests go through the same asset walk, which keeps their keys in step: a
 * digest's key also has an address.
 */
#include "app/content/cms/CMSVersionDocument.h"

#include "firmware/app/CMSContentVersion.h"

#include <QJsonArray>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace kuldar {

std::optional<QString> CMSVersionDocument::hostedVersion(const QJsonObject& document) {
    QList<QString> texts;
    for (const QJsonValue& entry : document.value(QLatin1String("versions")).toArray())
        if (entry.isString()) texts.append(entry.toString());
    if (texts.isEmpty()) return std::nullopt;
    // The original text travels beside its parsed version, so the caller gets the service's own
    // spelling back.
    QList<std::pair<firmware::CMSContentVersion, QString>> versions;
    for (const QString& text : std::as_const(texts))
        versions.append({firmware::CMSContentVersion::initWithString(text.toStdString()), text});
    // Stability gives the tie rule: with A listed before B and the two comparing equal, B stays
    // behind A and is the one returned.
    std::stable_sort(versions.begin(), versions.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    return versions.constLast().second;
}

namespace {

// Each usable asset of the first variant with its key, in order: a later one of a key replaces
// an earlier one.
template <typename Visit>
void forEachAsset(const QJsonObject& document, Visit visit) {
    // Out of range, at(0) gives an undefined value, which turns into an empty object and so into
    // no assets.
    const QJsonValue firstVariant = document.value(QLatin1String("variants")).toArray().at(0);
    for (const QJsonValue& asset : firstVariant.toObject().value(QLatin1String("assets")).toArray()) {
        const QJsonValue url = asset.toObject().value(QLatin1String("url"));
        if (!url.isString()) continue;
        const QUrl address(url.toString(), QUrl::StrictMode);
        if (!address.isValid() || address.isRelative()) continue;
        // The whole address text is searched, not just the file name, so a path like
        // /metadata/pack.zip counts as metadata.
        visit(url.toString().contains(QLatin1String("metadata")) ? CMSVersionDocument::metadataKey : CMSVersionDocument::mainKey,
              address, asset.toObject());
    }
}

bool isHexDigest(const QString& text) {
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return digest.match(text).hasMatch();
}

}  // namespace

QMap<QString, QUrl> CMSVersionDocument::fileAddresses(const QJsonObject& document) {
    QMap<QString, QUrl> addresses;
    forEachAsset(document, [&](const QString& key, const QUrl& address, const QJsonObject&) { addresses.insert(key, address); });
    return addresses;
}

QMap<QString, QString> CMSVersionDocument::fileDigests(const QJsonObject& document) {
    QMap<QString, QString> digests;
    forEachAsset(document, [&](const QString& key, const QUrl&, const QJsonObject& asset) {
        const QString digest = asset.value(QLatin1String("sha256")).toString();
        // When a later asset of the same key has no usable digest, the earlier digest must go.
        // Otherwise fileAddresses would give the second asset's address while this map still held
        // the first one's digest, and the two would not match.
        if (isHexDigest(digest))
            digests.insert(key, digest.toLower());
        else
            digests.remove(key);
    });
    return digests;
}

}  // namespace kuldar
