/*
 * Extends the plain settings row with a switch and passes its changes on to a callback. The
 * builder sets the title and the switch before it wakes the cell, since waking connects the
 * switch. The row's height is worked out from the width, as the title wraps in what the switch
 * leaves free.
 */
#include "app/shell/settings/SettingsViewCellToggle.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/kit/views/Nib.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

namespace kuldar {

namespace {

QList<QObject*> settingsViewCellToggle(QObject*) {
    auto* cell = new SettingsViewCellToggle;
    auto* row = new QHBoxLayout(cell->contentView());
    row->setContentsMargins(SettingsViewCell::horizontalInset, SettingsViewCellToggle::verticalInset,
                            SettingsViewCell::horizontalInset, SettingsViewCellToggle::verticalInset);
    row->setSpacing(SettingsViewCellToggle::spacing);
    cell->setTitleLabel(SettingsViewCell::makeTitleLabel(cell->contentView()));
    cell->setToggle(new Switch(cell->contentView()));
    // The stretch gives the title all the spare width, while the switch keeps its own.
    row->addWidget(cell->titleLabel(), 1);
    row->addWidget(cell->toggle(), 0, Qt::AlignVCenter);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void SettingsViewCellToggle::registerNib() { Nib::registerNib(cellId(), settingsViewCellToggle); }

void SettingsViewCellToggle::awakeFromNib() {
    SettingsViewCell::awakeFromNib();
    if (!toggle_) return;
    toggle_->setOnTintColor(QColor(TrovColor::quevBlue()));
    // Meant to run once for a cell: a second call would connect again, and each flip would then be
    // reported twice.
    connect(toggle_, &Switch::valueChanged, this, &SettingsViewCellToggle::pressedToggle);
}

void SettingsViewCellToggle::pressedToggle() {
    if (settingToggled_ && toggle_) settingToggled_(toggle_->isOn());
}

int SettingsViewCellToggle::heightForWidth(int width) const {
    const int switchHeight = toggle_ ? toggle_->sizeHint().height() : 0;
    const int switchWidth = toggle_ ? toggle_->sizeHint().width() : 0;
    // A row 320 wide with a switch 50 wide leaves 320 - 32 - 16 - 50 = 222 for the title. In a
    // very narrow row the result stops at 0. The sum mirrors the margins and spacing of the layout
    // above and must change with them.
    const int textWidth = std::max(0, width - 2 * horizontalInset - spacing - switchWidth);
    const int title = titleLabel() ? titleLabel()->heightForWidth(textWidth) : 0;
    // A title 42 high beside a switch 30 high gives 42 + 24 = 66.
    return std::max(title, switchHeight) + 2 * verticalInset;
}

}  // namespace kuldar
