#pragma once

namespace kuldar {

// Told of a tap on a TitleHeaderTableViewCell's back button.
class TitleHeaderTableViewCellDelegate {
public:
    virtual ~TitleHeaderTableViewCellDelegate() = default;
    virtual void didTapAtBackButton() = 0;
};

}  // namespace kuldar
