#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace kuldar {

// What the runtime keeps of an exception a script raised: read on the raising thread, so that
// the main thread never waits for the engine to find the exception's position.
struct JavaScriptException {
    // The exception's string conversion ("TypeError: ...").
    QString text;
    // The members "sourceURL", "line", "column" and "stack"; a missing line or column is -1.
    QString sourceUrl;
    std::int64_t line = -1;
    std::int64_t column = -1;
    QString stack;

    // The position in the code that was evaluated with the source URL: the exception's own when
    // it was raised there, else the first frame of that code in its stack, else (-1, -1).
    std::pair<std::int64_t, std::int64_t> positionIn(const QString& url) const;
};

}  // namespace kuldar
