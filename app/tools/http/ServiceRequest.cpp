/*
 * Turns what the listener read into a ServiceRequest, splitting a form body into its parts. from()
 * copies the fields and passes the Content-Type and body to partsOfMultipart(), which cuts the
 * body at the boundary and has partFrom() read each piece. Header lookup and parameter parsing are
 * shared between the request's own headers and those of the parts.
 */
#include "app/tools/http/ServiceRequest.h"

#include "app/tools/http/HttpListener.h"

#include <QRegularExpression>

namespace kuldar {

namespace {

QByteArray parameterOf(const QByteArray& header, const QByteArray& name) {
    // The name must stand at the start or after a semicolon, so asking for "name" does not hit the
    // end of "filename". A quoted value may hold spaces and semicolons; a bare one ends at either.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=(?:\"([^\"]*)\"|([^;\\s]*))").arg(QString::fromLatin1(name)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(header));
    if (!match.hasMatch()) return {};
    return (match.capturedLength(1) > 0 ? match.captured(1) : match.captured(2)).toUtf8();
}

std::optional<QString> optionalParameterOf(const QByteArray& header, const QByteArray& name) {
    // Keeps a parameter that is present but empty, as in filename="", apart from one that is
    // absent, which marks a plain form field.
    if (!header.contains(name + '=')) return std::nullopt;
    return QString::fromUtf8(parameterOf(header, name));
}

ServicePart partFrom(const QByteArray& raw) {
    // Only the first blank line separates head and data; later ones belong to the data. Without
    // one the whole piece counts as head and the data is empty.
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QByteArray head = split < 0 ? raw : raw.left(split);
    ServicePart part;
    part.data = split < 0 ? QByteArray() : raw.mid(split + 4);
    HeaderList headers;
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Trimming also removes the carriage return left by splitting at the line feed. Lines
        // without a colon or without a name before it are skipped.
        if (colon > 0) headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray disposition = headerIn(headers, "Content-Disposition").value_or(QByteArray());
    part.name = QString::fromUtf8(parameterOf(disposition, "name"));
    part.fileName = optionalParameterOf(disposition, "filename");
    part.contentType = headerIn(headers, "Content-Type").value_or(QByteArray());
    return part;
}

}  // namespace

ServiceRequest ServiceRequest::from(const HttpListenerRequest& request) {
    ServiceRequest log;
    log.method = request.method;
    log.path = request.url.path();
    log.encodedPath = request.url.path(QUrl::FullyEncoded);
    log.query = QUrlQuery(request.url);
    log.headers = request.headers;
    log.body = request.body;
    log.parts = partsOfMultipart(log.header("Content-Type").value_or(QByteArray()), log.body);
    return log;
}

std::optional<QByteArray> headerIn(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

QList<ServicePart> partsOfMultipart(const QByteArray& contentType, const QByteArray& body) {
    if (!contentType.toLower().startsWith("multipart/form-data")) return {};
    // Read from the header as sent, not from the lower-case copy, because a boundary is
    // case-sensitive.
    const QByteArray boundary = parameterOf(contentType, "boundary");
    if (boundary.isEmpty()) return {};
    const QByteArray delimiter = "--" + boundary;
    QList<ServicePart> parts;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--") break;  // the closing delimiter
        if (body.mid(at, 2) == "\r\n") at += 2;
        // The line break before a delimiter belongs to the delimiter, so it is searched for too
        // and stays out of the part's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        // A last piece with no delimiter after it is dropped; the parts found before it are kept.
        if (next < 0) break;
        parts.append(partFrom(body.mid(at, next - at)));
        // Steps over the line break onto the next delimiter. With boundary "b" and a 10-byte part
        // from offset 5, next is 15 and the following round starts at 17, on "--b".
        at = next + 2;
    }
    return parts;
}

}  // namespace kuldar
