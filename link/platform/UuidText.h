#pragma once

#include <string>
#include <string_view>

namespace kuldar {

// The one spelling of UUIDs and peripheral identifiers inside the platform: upper case without
// braces, as the characteristic hash and the discovery strings expect. Backends may deliver any
// letter case and braces (QtBluetooth gives "{0000180a-...}").
class UuidText {
public:
    static std::string normalised(std::string_view text);
    // A UUID in its 36-character form, or a Bluetooth address "AA:BB:CC:DD:EE:FF" on systems
    // that name peripherals by address.
    static bool isPeripheralIdentifier(std::string_view normalisedText);

private:
    static bool matchesLayout(std::string_view text, std::string_view layout);
};

}  // namespace kuldar
