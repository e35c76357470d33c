#pragma once

#include "link/init/InitStrategyRow.h"

#include <string>

namespace kuldar {

// The 25 rows that TX4, TROV and Ruxel share. They differ in the prefix of their log lines and
// in row 22, the jump to the main application.
class InitStrategyFirstGeneration {
public:
    // Row 22 of TX4 and TROV: write the version 1 jump and judge the robot's answer.
    static InitStrategyRow::Row jumpAndJudgeAnswer();
    // Row 22 of Ruxel: write the same packet with response and go on when it is written.
    static InitStrategyRow::Row jumpWithoutAnswer();

    static InitStrategyTable table(const std::string& logPrefix, const InitStrategyRow::Row& jump);
};

}  // namespace kuldar
