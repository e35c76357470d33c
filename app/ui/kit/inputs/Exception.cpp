/*
 * Records the call stack while an exception is being constructed and prepares its message.
 */
#include "app/ui/kit/inputs/Exception.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>

namespace kuldar {

namespace {

constexpr int deepestFrames = 64;

}  // namespace

Exception::Exception(QString name, std::optional<QString> reason, std::optional<QVariantMap> userInfo)
    : name_(std::move(name)), reason_(std::move(reason)), userInfo_(std::move(userInfo)) {
    std::array<void*, deepestFrames> frames{};
    // Returns at most 64 frames; deeper ones are left out.
    const int count = backtrace(frames.data(), deepestFrames);
    char** symbols = backtrace_symbols(frames.data(), count);
    for (int index = 0; index < count; ++index) {
        returnAddresses_.append(reinterpret_cast<quintptr>(frames[index]));
        // Without memory for the symbols the addresses are still kept.
        if (symbols) symbols_.append(QString::fromLocal8Bit(symbols[index]));
    }
    std::free(symbols);
    // Stored as a member because what() returns a pointer into it.
    what_ = (reason_ ? name_ + QStringLiteral(": ") + *reason_ : name_).toUtf8();
}

}  // namespace kuldar
