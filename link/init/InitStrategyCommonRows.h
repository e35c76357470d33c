#pragma once

#include "link/init/InitStrategyRow.h"

namespace kuldar {

// Rows that several strategies share word for word.
class InitStrategyCommonRows {
public:
    static constexpr const char* kFinishLabel = "finish";

    // The newer family's and the rovers' first four rows: clear the heartbeat listeners and
    // switch the heartbeat on, with their log lines.
    static InitStrategyTable opening();
    // The label "finish" and the closing rows after it: heartbeat off, listeners cleared,
    // "finished connecting".
    static InitStrategyTable closing();
    // Wake the robot (power device, wake command), API version 2 whatever the robot's codec.
    static InitStrategyRow::Row wakeCommand();

    static void append(InitStrategyTable& table, const InitStrategyTable& rows);
};

}  // namespace kuldar
