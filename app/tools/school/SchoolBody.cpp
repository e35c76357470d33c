/*
 * Turns a request body into one set of named fields, choosing the parser by the Content-Type. Form
 * values always arrive as strings while JSON values keep their types, so readers of the fields
 * must accept both.
 */
#include "app/tools/school/SchoolBody.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace kuldar::SchoolBody {

std::optional<QString> read(const ServiceRequest& request, QJsonObject& fields) {
    const QByteArray type = request.header("Content-Type").value_or(QByteArray()).toLower();
    // A blank body is no error, whatever its type: `fields` stays as it was.
    if (request.body.trimmed().isEmpty()) return std::nullopt;
    if (type.startsWith("multipart/form-data")) {
        // When two text parts share a name, the later one wins.
        for (const ServicePart& part : request.parts)
            if (!part.fileName) fields.insert(part.name, QString::fromUtf8(part.data));
        return std::nullopt;
    }
    if (type.startsWith("application/x-www-form-urlencoded")) {
        const QUrlQuery form(QString::fromUtf8(request.body));
        for (const auto& [name, value] : form.queryItems(QUrl::FullyDecoded)) fields.insert(name, value);
        return std::nullopt;
    }
    // Any other content type, even a missing one, is tried as JSON.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError) return QStringLiteral("JSON parse error - %1.").arg(error.errorString());
    if (!document.isObject()) return QStringLiteral("The body must be a JSON object.");
    fields = document.object();
    return std::nullopt;
}

}  // namespace kuldar::SchoolBody
