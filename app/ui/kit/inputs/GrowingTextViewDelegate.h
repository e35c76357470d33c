#pragma once

namespace kuldar {

// Told each time a GrowingTextView has taken a new height, larger or smaller.
class GrowingTextViewDelegate {
public:
    virtual ~GrowingTextViewDelegate() = default;
    virtual void textViewDidGrow() = 0;
};

}  // namespace kuldar
