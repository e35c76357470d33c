#pragma once

#include <cstdint>
#include <vector>

namespace kuldar {

class SimRobot;

// The rover's protections: its eFuse, the motors' thermal protection, the motor fault and the
// stall protection. The fault switches below raise them as the real rover would: a notice goes
// out when the application switched it on, and the status questions answer the present state
// (the eFuse stays tripped until it is enabled again). Other models have none of it.
class SimRoverProtections {
public:
    SimRoverProtections() = default;
    SimRoverProtections(const SimRoverProtections&) = delete;
    SimRoverProtections& operator=(const SimRoverProtections&) = delete;

    void install(SimRobot& robot);

    // Fault switches.
    void tripEfuse();
    // Each status: 0 normal, 1 warm (warning), 2 too hot (the motors stop).
    void setMotorThermalStatus(uint8_t leftStatus, uint8_t rightStatus);
    void raiseMotorFault();
    void stallMotor(uint8_t motorIndex);

    bool isEfuseTripped() const { return efuseTripped_; }

private:
    std::vector<uint8_t> thermalRecord() const;

    SimRobot* robot_ = nullptr;
    bool efuseTripped_ = false;
    bool motorFault_ = false;
    uint8_t leftThermal_ = 0;
    uint8_t rightThermal_ = 0;
    bool thermalNotify_ = false;
    bool motorFaultNotify_ = false;
    bool stallNotify_ = false;
};

}  // namespace kuldar
