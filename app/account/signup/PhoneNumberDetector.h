#pragma once

#include "app/account/signup/DetectedRange.h"

#include <QString>

#include <optional>

namespace kuldar {

// Finds the first phone number in a text: digits with spaces, "-", "(" and ")" between them and
// an optional leading "+", holding 7 to 15 digits (the longest international number). Spaces
// around it are not part of it.
class PhoneNumberDetector {
public:
    static constexpr int minimumDigits = 7;
    static constexpr int maximumDigits = 15;

    static std::optional<DetectedRange> firstMatch(const QString& text);
};

}  // namespace kuldar
