#pragma once

#include "app/content/records/ProgramModel.h"

#include <QFuture>
#include <QString>

namespace kuldar {

// The keeper of the user's programs on the device. So far only the least the shell's program
// flows need: copying a program is refused with a clear error until program saving arrives,
// which fills this class in behind the same members.
class ContentManager {
public:
    static inline const QString errorDomain = QStringLiteral("ContentManager");
    enum Code { CopyUnavailable = 1 };

    // The one manager, made on first use; an installed one instead while it is installed.
    static ContentManager& sharedInstance();
    // For tests: null puts the made one back. Not owned.
    static void installShared(ContentManager* manager);

    virtual ~ContentManager() = default;

    // Finds the stored program (by local id, else identifier, else takes the given one) and
    // stores a copy under `name`: the copy, or the error why there is none.
    virtual QFuture<ProgramModelPtr> duplicateProgram(const ProgramModelPtr& program, const QString& name);
};

}  // namespace kuldar
