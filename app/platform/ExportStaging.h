#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// Where files made for the user to keep (sensor data as CSV) wait until the user has chosen a
// folder for them: a folder of the application's own, in its cache, never one the user looks
// in, so that nothing appears among the user's files before they said where, and nothing at all
// when they cancelled. The picker removes the waiting files once the user has answered.
class ExportStaging {
public:
    static QString directory();
    // Tests: a folder of their own; none goes back to the cache's.
    static void setDirectory(const std::optional<QString>& directory);
    // Whether the file waits in the staging folder.
    static bool holds(const QUrl& file);
};

}  // namespace kuldar
