#pragma once

#include "app/shell/settings/SettingsViewCell.h"
#include "app/ui/kit/inputs/Switch.h"

#include <QPointer>

#include <functional>

namespace kuldar {

// A settings row with a switch: the title wraps beside it, and the row is as high as the title
// needs (never lower than the switch). When the user flips the switch, settingToggled hears the
// new state. Made from its layout ("SettingsViewCellToggle").
class SettingsViewCellToggle : public SettingsViewCell {
    Q_OBJECT
public:
    static constexpr int verticalInset = 12;
    static constexpr int spacing = 16;

    explicit SettingsViewCellToggle(QWidget* parent = nullptr) : SettingsViewCell(parent) {}

    static QString cellId() { return QStringLiteral("SettingsViewCellToggle"); }
    static void registerNib();

    Switch* toggle() const { return toggle_; }
    void setToggle(Switch* toggle) { toggle_ = toggle; }
    const std::function<void(bool on)>& settingToggled() const { return settingToggled_; }
    void setSettingToggled(std::function<void(bool on)> toggled) { settingToggled_ = std::move(toggled); }

    // The switch's on colour is the application's blue, and flipping it reaches pressedToggle.
    void awakeFromNib() override;
    // The switch's action: tells settingToggled the switch's state, when it is set.
    void pressedToggle();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QPointer<Switch> toggle_;
    std::function<void(bool on)> settingToggled_;
};

}  // namespace kuldar
