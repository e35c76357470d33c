#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// The vocabulary's resource file in the application's resource bundle.
class AnalyticsResource {
public:
    // The file's path, or an empty text when the bundle or the file is missing.
    static QString path();
    // The file's top-level JSON object; none when the path is empty, the file cannot be read,
    // is not JSON or holds something other than an object. Failures are not reported: analytics
    // simply stays silent.
    static std::optional<QVariantMap> load(const QString& path);
};

}  // namespace kuldar
