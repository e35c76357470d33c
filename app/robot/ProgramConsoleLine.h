#pragma once

#include <QList>
#include <QString>

namespace kuldar {

// One line a running program wrote with console.log, console.warn or console.error: its level
// ("log", "warn" or "error") and its text.
struct ProgramConsoleLine {
    QString level;
    QString text;

    bool operator==(const ProgramConsoleLine&) const = default;
};

using ProgramConsoleLines = QList<ProgramConsoleLine>;

}  // namespace kuldar
