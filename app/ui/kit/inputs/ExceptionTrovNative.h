#pragma once

#include "app/platform/Error.h"
#include "app/ui/kit/inputs/FunctionNameCode.h"

#include <exception>

namespace kuldar {

// Turns a caught exception into the application's error: domain exceptionErrorDomain, the code
// given, and five details: its name, its reason ("Undefine" without one), its call stack's return
// addresses and symbols, and its own details (an empty map without any). An Exception gives all
// of them; another exception its type's name, its message and no call stack.
class ExceptionTrovNative {
public:
    static inline const QString exceptionErrorDomain = QStringLiteral("com.kuldar.custom.exception.error");
    static inline const QString nameKey = QStringLiteral("ExceptionName");
    static inline const QString reasonKey = QStringLiteral("ExceptionReason");
    static inline const QString returnAddressesKey = QStringLiteral("ExceptionCallStackReturnAddresses");
    static inline const QString symbolsKey = QStringLiteral("ExceptionCallStackSymbols");
    static inline const QString userInfoKey = QStringLiteral("ExceptionUserInfo");
    static inline const QString undefinedReason = QStringLiteral("Undefine");

    static Error errorWithFunctionNameCode(const std::exception& exception, FunctionNameCode code);
};

}  // namespace kuldar
