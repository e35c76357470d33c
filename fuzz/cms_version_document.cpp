// The content-pack service's version documents come from the network: any bytes are read without
// failing, the hosted version is one of the listed texts and none listed is higher, and the file
// addresses are absolute and filed under "main" or "metadata" only.
#include "app/content/cms/CMSVersionDocument.h"
#include "firmware/app/CMSContentVersion.h"
#include "fuzz/RecordsFuzz.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using kuldar::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using kuldar::firmware::CMSContentVersion;
    using kuldar::CMSVersionDocument;
    const QJsonObject document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object();

    const std::optional<QString> hosted = CMSVersionDocument::hostedVersion(document);
    QStringList listed;
    for (const QJsonValue& entry : document.value(QLatin1String("versions")).toArray())
        if (entry.isString()) listed.append(entry.toString());
    check(hosted.has_value() == !listed.isEmpty(), "a version is hosted exactly when one is listed");
    if (hosted) {
        check(listed.contains(*hosted), "the hosted version is a listed one");
        const CMSContentVersion highest = CMSContentVersion::initWithString(hosted->toStdString());
        for (const QString& text : listed)
            check(CMSContentVersion::initWithString(text.toStdString()).compare(highest) <= 0, "no listed version is higher");
    }

    const QMap<QString, QUrl> files = CMSVersionDocument::fileAddresses(document);
    check(files.size() <= 2, "at most a main file and its metadata");
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        check(file.key() == CMSVersionDocument::mainKey || file.key() == CMSVersionDocument::metadataKey, "only the two keys");
        check(file.value().isValid() && !file.value().isRelative(), "addresses are absolute");
    }
    return 0;
}
