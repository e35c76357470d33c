#pragma once

namespace kuldar {

class Button;

// The owner of a multi-select header: the user's programs screen while it picks programs.
class MultiSelectHeaderViewDelegate {
public:
    virtual ~MultiSelectHeaderViewDelegate() = default;

    virtual void multiSelectViewDidCancel() = 0;
    virtual void multiSelectViewDidDelete(Button* sender) = 0;
};

}  // namespace kuldar
