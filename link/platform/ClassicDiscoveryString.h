#pragma once

#include <optional>
#include <string>

namespace kuldar {

// The classic discovery string "<name>/B/<address>;". Its readers are the Btp_ds functions.
class ClassicDiscoveryString {
public:
    static std::string build(const std::string& name, const std::string& address);
    // The address of a string whose character after the first "/" is 'B' and that has a second
    // "/" after it: the rest after that "/", without its final ";". Nothing for any other string.
    static std::optional<std::string> address(const char* discoveryString);
};

}  // namespace kuldar
