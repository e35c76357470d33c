#pragma once

namespace kuldar {

// Asks for a list's next page at most once per length of the list. The list asks again each time
// its last card is shown, which a reload after a failed page does at once: without this, a page
// that keeps failing would be asked for over and over. A refresh starts afresh.
class ProgramPagingGuard {
public:
    bool mayAskAt(int itemCount) const { return itemCount != askedAt_; }
    void askedAt(int itemCount) { askedAt_ = itemCount; }
    void reset() { askedAt_ = -1; }

private:
    int askedAt_ = -1;
};

}  // namespace kuldar
