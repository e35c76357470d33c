#pragma once

namespace kuldar {

// A screen that closes on Escape, as its close button does, while it is the topmost one presented
// (or the top of a navigation presented) and a click outside it means nothing. A screen without
// a close button, or one that waits for an answer, is not one.
class EscapeClosable {
public:
    virtual ~EscapeClosable() = default;
    // True when the screen took the key.
    virtual bool escapePressed() = 0;
};

}  // namespace kuldar
