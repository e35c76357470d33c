#pragma once

#include <string_view>

class KDRBluetoothAddress {
public:
    // Twelve hexadecimal digits, either together or in six pairs split by ":" or "-" throughout.
    // The robot reports its own address and it goes into an upload URL, so nothing else passes.
    static bool isValid(std::string_view text);
};
