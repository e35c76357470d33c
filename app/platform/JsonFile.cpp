/*
 * Reads a whole file, parses it and insists on an object at the top level; each way of failing is
 * thrown as an Error built by malformed.
 */
#include "app/platform/JsonFile.h"

#include "app/platform/Error.h"

#include <QFile>
#include <QJsonDocument>

namespace kuldar {

Error JsonFile::malformed(const QString& path, const QString& what, int code, const QString& why) {
    // One arg call with three values fills the places in a single pass, so a "%1" inside a path
    // stays as it is.
    return Error(errorDomain, code, QStringLiteral("The %1 %2 could not be read: %3").arg(what, path, why));
}

QJsonObject JsonFile::readObject(const QString& path, const QString& what, int code) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw malformed(path, what, code, file.errorString());
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw malformed(path, what, code, QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isObject()) throw malformed(path, what, code, QStringLiteral("it is not a JSON object"));
    return document.object();
}

}  // namespace kuldar
