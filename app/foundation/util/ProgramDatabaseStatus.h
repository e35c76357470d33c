#pragma once

#include <QString>

namespace kuldar {

// Where a stored program stands with the service, in its record's "databaseStatus".
enum class ProgramDatabaseStatus : int {
    InSync = 0,
    Changed = 1,    // to be uploaded
    Deleted = 2,    // deleted here, to be deleted on the service
    Uploading = 3,  // upload under way
};

// The stored program records' class and their status property, as the object store names them.
inline const QString programModelClassName = QStringLiteral("ProgramModel");
inline const QString databaseStatusProperty = QStringLiteral("databaseStatus");

}  // namespace kuldar
