#pragma once

namespace kuldar {

class PopupPreferenceTableViewCell;

// Hears the user flip a preference row's switch.
class PopupPreferenceTableViewCellDelegate {
public:
    virtual ~PopupPreferenceTableViewCellDelegate() = default;
    virtual void didPreferenceValueChange(bool isOn, PopupPreferenceTableViewCell* cell) = 0;
};

}  // namespace kuldar
