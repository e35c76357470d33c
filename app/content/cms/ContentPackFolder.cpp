/*
 * Works out the cache folder for content packs and a file name for a download, trying the extended
 * header parameter, then the plain one, then the address. The suggested name is returned as
 * received, so a caller has to pass it through isSafeFileName before joining it to the folder
 * path.
 */
#include "app/content/cms/ContentPackFolder.h"

#include "app/platform/HttpRequest.h"

#include <QByteArrayList>
#include <QStandardPaths>

namespace kuldar {

namespace {

// The value of one parameter of a Content-Disposition header, without its quotes.
std::optional<QByteArray> parameter(const QByteArray& header, const QByteArray& name) {
    for (const QByteArray& part : header.split(';')) {
        const QByteArray trimmed = part.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        // Only the header's side is lowered, so callers must pass the name in lower case;
        // "FileName=a.zip" is then found as "filename".
        if (equals < 0 || trimmed.left(equals).trimmed().toLower() != name) continue;
        QByteArray value = trimmed.mid(equals + 1).trimmed();
        // The size check keeps a lone quote, which is both first and last character, from being
        // taken for a pair.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
            value.replace("\\\"", "\"");
            value.replace("\\\\", "\\");
        }
        return value;
    }
    return std::nullopt;
}

// "UTF-8''na%C3%AFve.zip": the charset, an optional language, then the name percent-encoded.
QString extendedValue(const QByteArray& value) {
    const QByteArrayList parts = value.split('\'');
    // Anything but exactly two apostrophes gives an empty name, which makes suggestedFileName go
    // on to the plain parameter.
    if (parts.size() != 3) return {};
    const QByteArray decoded = QByteArray::fromPercentEncoding(parts.at(2));
    if (parts.at(0).compare("UTF-8", Qt::CaseInsensitive) == 0) return QString::fromUtf8(decoded);
    // Any charset label other than UTF-8 is read as Latin-1.
    return QString::fromLatin1(decoded);
}

}  // namespace

QString ContentPackFolder::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') + folderName;
}

QString ContentPackFolder::suggestedFileName(const HttpResponse& response, const QUrl& address) {
    const QByteArray disposition = response.header("Content-Disposition");
    if (const std::optional<QByteArray> extended = parameter(disposition, "filename*")) {
        const QString name = extendedValue(*extended);
        if (!name.isEmpty()) return name;
    }
    if (const std::optional<QByteArray> plain = parameter(disposition, "filename"); plain && !plain->isEmpty())
        return QString::fromUtf8(*plain);
    return address.fileName(QUrl::FullyDecoded);
}

bool ContentPackFolder::isSafeFileName(const QString& name) {
    // The leading-dot test rules out ".", ".." and hidden names at once.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace kuldar
