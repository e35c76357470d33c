/*
 * Turns stored numbers into server environments and these into their picker and configuration
 * names. The range 0 to 8 is written out in both all and fromRawValue, so a new number beyond it
 * must be added to each, along with a case in both name switches.
 */
#include "app/shell/settings/TargetPlaformOption.h"

namespace kuldar {

QList<TargetPlaformOption> TargetPlaformOptions::all() {
    QList<TargetPlaformOption> options;
    for (int value = 0; value <= 8; ++value) options.append(TargetPlaformOption(value));
    return options;
}

std::optional<TargetPlaformOption> TargetPlaformOptions::fromRawValue(qint64 value) {
    // The range is checked on the 64-bit value before it is narrowed: 4294967298 cut to 32 bits
    // would otherwise become 2, which is prod.
    if (value < 0 || value > 8) return std::nullopt;
    return TargetPlaformOption(int(value));
}

QString TargetPlaformOptions::title(TargetPlaformOption option) {
    switch (option) {
    case TargetPlaformOption::prod: return QStringLiteral("Prod");
    case TargetPlaformOption::staging: return QStringLiteral("Staging");
    case TargetPlaformOption::dev1: return QStringLiteral("Dev1");
    case TargetPlaformOption::dev2: return QStringLiteral("Dev2");
    case TargetPlaformOption::local: return QStringLiteral("Local");
    case TargetPlaformOption::rc: return QStringLiteral("RC");
    // The free numbers are listed instead of a default, so a compiler can warn when a new case is
    // left out.
    case TargetPlaformOption::unused0:
    case TargetPlaformOption::unused1:
    case TargetPlaformOption::unused7: break;
    }
    return {};
}

QString TargetPlaformOptions::configurationName(TargetPlaformOption option) {
    switch (option) {
    case TargetPlaformOption::prod: return QStringLiteral("Production");
    case TargetPlaformOption::staging: return QStringLiteral("QCentral-Staging");
    case TargetPlaformOption::dev1: return QStringLiteral("QCentral-Dev1");
    case TargetPlaformOption::dev2: return QStringLiteral("QCentral-Dev2");
    case TargetPlaformOption::local: return QStringLiteral("QCentral-Local");
    case TargetPlaformOption::rc: return QStringLiteral("QCentral-RC");
    case TargetPlaformOption::unused0:
    case TargetPlaformOption::unused1:
    case TargetPlaformOption::unused7: break;
    }
    return {};
}

}  // namespace kuldar
