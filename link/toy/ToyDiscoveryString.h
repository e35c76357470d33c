#pragma once

#include <cstdint>
#include <string>

namespace kuldar {

// The core's readers of discovery strings (Bluetooth LE "<name>/L<signal strength>/<identifier>",
// classic "<name>/B/<address>;"), as the robot object, the scanner and the bridge use them.
class ToyDiscoveryString {
public:
    static constexpr const char* kUnnamed = "<unnamed>";
    static constexpr int32_t kNoRssi = 127;
    static constexpr int32_t kClassicTypeCode = 0x425443;  // "BTC"

    // The text before the first "/"; kUnnamed (with an error line) when there is none.
    static std::string name(const std::string& discoveryString);
    // The signal strength after "/L"; kNoRssi (with an error line) when the string holds none.
    static int32_t rssi(const std::string& discoveryString);
    // The text after the second "/"; empty when there is none.
    static std::string identifier(const std::string& discoveryString);
    // The toy type from the name's prefix (letter case ignored); 7 for a classic discovery string
    // whose name has no known prefix; 0 for anything else.
    static int32_t toyType(const std::string& discoveryString);
};

}  // namespace kuldar
