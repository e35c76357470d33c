#pragma once

#include <optional>

namespace kuldar {

// The code of the errors made from caught exceptions.
enum class FunctionNameCode : int { exceptionError = 2221 };

inline std::optional<FunctionNameCode> functionNameCodeFromRawValue(int rawValue) {
    if (rawValue == int(FunctionNameCode::exceptionError)) return FunctionNameCode::exceptionError;
    return std::nullopt;
}

}  // namespace kuldar
