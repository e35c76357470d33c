#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// Where analytics events are posted: the file "analytics-configuration" in the user's
// configuration folder, "key = value" lines (see resources/analytics-configuration.example).
// Without it events stay in the local log.
struct AnalyticsConfiguration {
    static inline const QString fileName = QStringLiteral("analytics-configuration");

    std::optional<QUrl> endpoint;

    // Throws Error naming the line (never its content) for a line that is neither blank, a
    // comment nor a known key, and for an endpoint that is not https (plain http is accepted
    // for the local machine only: the service key travels with every event).
    static AnalyticsConfiguration parse(const QString& text);
    // The user's file; none without it. A file that cannot be read or parsed is reported with
    // a warning and ignored.
    static AnalyticsConfiguration loadFromUserFolder();
};

}  // namespace kuldar
