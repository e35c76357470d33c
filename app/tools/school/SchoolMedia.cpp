/*
 * Answers a picture or video from the compiled-in resources as a raw 200 reply, its content type
 * taken from the name's suffix.
 */
#include "app/tools/school/SchoolMedia.h"

#include <QFile>
#include <QRegularExpression>

namespace kuldar::SchoolMedia {

namespace {

QByteArray contentTypeOf(const QString& name) {
    // Suffixes match in this exact case; "a.PNG" is served as plain bytes.
    if (name.endsWith(QLatin1String(".png"))) return "image/png";
    if (name.endsWith(QLatin1String(".mp4"))) return "video/mp4";
    return "application/octet-stream";
}

}  // namespace

std::optional<ServiceReply> seedFile(const QString& name) {
    // One plain file name: nothing that leaves the folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9]+)?$"));
    // Checked before the path is built, since the name is appended to the resource folder as it
    // stands.
    if (!plain.match(name).hasMatch()) return std::nullopt;
    QFile file(QStringLiteral(":/school/media/seed/") + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return ServiceReply::raw(200, contentTypeOf(name), file.readAll());
}

}  // namespace kuldar::SchoolMedia
