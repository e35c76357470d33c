#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// MD5, for the one place that needs it: the signature header of the version 1 statistics upload,
// whose server checks it. Not for anything that must resist an attacker.
class KDRMd5 {
public:
    static std::array<uint8_t, 16> digest(std::string_view bytes);
    // The digest as 32 lower-case hexadecimal digits.
    static std::string hexDigest(std::string_view bytes);
};
