#pragma once

#include <cstdint>

// Which form of a command's operation a toy class offers: the plain one, whose target the class
// chooses, or the twin that takes the caller's target.
enum class KDRToyCommandForm : uint8_t {
    plain,
    withTarget,
};

// One row of a toy class's command table: a command the class supports, in the form it offers,
// and for the plain form the target the class sends it to (255: no particular processor).
struct KDRToyCommandSupport {
    uint8_t device;
    uint8_t command;
    KDRToyCommandForm form;
    uint8_t target = 255;
};
