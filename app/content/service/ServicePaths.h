#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar::ServicePaths {

// An identifier as one path segment of a service route, whatever it holds: one from an imported
// file or a reply must not reach another route.
inline QString segment(const std::optional<QString>& identifier) {
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier.value_or(QString())));
}

// A route's path as the log may show it: the segment after one that names a class code, a token
// or a person ("rurorivad/<code>/", "student/<id>/"; "me" stays) reads "***".
QString forLog(const QString& path);

}  // namespace kuldar::ServicePaths
