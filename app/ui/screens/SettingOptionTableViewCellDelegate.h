#pragma once

class QWidget;

namespace kuldar {

class SettingOptionTableViewCell;

// Hears a click on a settings row's value box (the settings screen opens the picker there).
class SettingOptionTableViewCellDelegate {
public:
    virtual ~SettingOptionTableViewCellDelegate() = default;
    virtual void didTapAtOptionView(QWidget* optionView, SettingOptionTableViewCell* cell) = 0;
};

}  // namespace kuldar
