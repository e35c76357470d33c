#pragma once

#include <cstdint>
#include <string>

// An error of the toy layer: a domain, a code and a message that may be empty. A robot command
// failure has the domain "com.kuldar.sdk" and the robot's response code (0 to 255), with no
// message; KDRUtilities::getApiCommandErrorDescriptionFromCode names the code.
struct KDRError {
    static constexpr const char* sdkDomain = "com.kuldar.sdk";

    std::string domain;
    int32_t code = 0;
    std::string message;

    bool operator==(const KDRError&) const = default;
};
