#pragma once

namespace kuldar {

// Told of a tap on a ButtonTableViewCell's submit button.
class ButtonTableViewCellDelegate {
public:
    virtual ~ButtonTableViewCellDelegate() = default;
    virtual void didTapAtSubmitButton() = 0;
};

}  // namespace kuldar
