#pragma once

#include <string>
#include <string_view>

namespace kuldar {

// The fixed-shape messages the core sends the host, all of type "b".
class BridgeMessageText {
public:
    // b:<name>(<key>=<value>;)
    static std::string keyValue(std::string_view name, std::string_view key, std::string_view value);
    // b:<name>(<key>=<value in decimal>;)
    static std::string keyNumber(std::string_view name, std::string_view key, long long value);
    // b:<name>(<key1>=<value1>;<key2>=<value2>;)
    static std::string twoKeys(std::string_view name, std::string_view key1, std::string_view value1,
                               std::string_view key2, std::string_view value2);

    // Whether text that comes from outside the core (a robot's advertised name, an accessory's
    // name) can stand as a value without changing what the host reads: it must not hold a
    // character that ends the value, the entry or the message, starts another entry, or quotes.
    // The characters in allowed are let through.
    static bool isPlainValue(std::string_view text, std::string_view allowed = {});
};

}  // namespace kuldar
