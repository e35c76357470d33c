#pragma once

#include <functional>
#include <string_view>

namespace kuldar {

// Where the platform layer's log lines end up: standard error by default. Tests and the
// application may send the lines elsewhere. Safe to call from any thread.
class SystemLog {
public:
    enum class Level { Info, Error };
    using Writer = std::function<void(Level, std::string_view)>;

    static void write(Level level, std::string_view line);
    // Replaces the writer; an empty writer restores the default.
    static void setWriter(Writer writer);
};

}  // namespace kuldar
