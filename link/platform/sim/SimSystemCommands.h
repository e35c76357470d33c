#pragma once

namespace kuldar {

class SimRobot;

// What a version 2 robot tells about itself and its system, beside the ping, main version and
// initialisation dialogue that SimStandardCommands answers: system information (versions of both
// processors, identity texts and numbers, manufacturing date, boot reason, last error, up time on
// the main queue's clock, event log, configuration block, SOS state), its Bluetooth names, factory
// mode, the API protocol version, its shell and console, the supported ids, the system modes and
// the firmware device's processor lists. Settings written by commands read back. A payload of the
// wrong length is answered "bad data length" and changes nothing.
class SimSystemCommands {
public:
    static void install(SimRobot& robot);
};

}  // namespace kuldar
