#pragma once

#include <cstdint>
#include <map>

// Sets any number of a robot's individually addressable LEDs in one command: LED index to
// brightness (one colour channel of an RGB light counts as one LED).
class KDRMultiLedControlProtocol {
public:
    virtual ~KDRMultiLedControlProtocol() = default;

    virtual void setLeds(const std::map<int64_t, int64_t>& leds) = 0;
};
