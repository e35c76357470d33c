#pragma once

namespace kuldar {

// Two flags of the standard user defaults: the no-user-data mode and the first program's flag.
// Absent, each reads false.
class ConfigHelper {
public:
    static bool isEnableNoUserDataMode();
    static bool isfirstTimeOfFirstProgram();
    static void setfirstTimeOfFirstProgram(bool first);
};

}  // namespace kuldar
