#pragma once

// The Text program the benchmarks run and open: lights, moves, checks and waits in steps of one
// long function, `lines` lines in all.
#include <QString>

namespace kuldar::bench {

inline QString textProgram(int lines)
{
    QString program = QStringLiteral("async function startProgram() {\n");
    for (int line = 1; line < lines - 1; ++line) {
        switch (line % 4) {
        case 0: program += QStringLiteral("  setMainLed({r: %1, g: 0, b: 255});\n").arg(line % 256); break;
        case 1: program += QStringLiteral("  await roll(%1, 60, 0.5);\n").arg(line % 360); break;
        case 2: program += QStringLiteral("  if (getLocation() !== null && getLocation().x > %1) { stopRoll(); }\n").arg(line); break;
        default: program += QStringLiteral("  await delay(0.1); // step %1\n").arg(line); break;
        }
    }
    return program + QStringLiteral("}\n");
}

}  // namespace kuldar::bench
