/*
 * Fills a popover with one row per deployment and records the one the user picks. A single list
 * ties the parts together: its size gives the row count, and a row's index finds both the title
 * shown and the option stored. A pick leaves its result in the option text before the popover is
 * dismissed.
 */
#include "app/shell/settings/TargetPlatformOptionsViewController.h"

#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

// The order here is the order on screen, and the row index is the only link between a cell and its
// option.
TargetPlatformOptionsViewController::TargetPlatformOptionsViewController(QWidget* parent)
    : SettingOptionsViewController(parent),
      targets_{TargetPlaformOption::staging, TargetPlaformOption::rc,   TargetPlaformOption::prod,
               TargetPlaformOption::dev1,    TargetPlaformOption::dev2, TargetPlaformOption::local} {}

TargetPlatformOptionsViewController* TargetPlatformOptionsViewController::createWithAnchorLocation(QWidget* anchor) {
    return dynamic_cast<TargetPlatformOptionsViewController*>(instantiateOptionsPopover(identifier, anchor));
}

int TargetPlatformOptionsViewController::numberOfRowsInSection(TableView&, int) { return int(targets_.size()); }

TableViewCell* TargetPlatformOptionsViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    TableViewCell* cell = SettingOptionsViewController::cellForRowAtIndexPath(tableView, indexPath);
    // The index is checked first because QList's operator[] needs a valid one; otherwise the base
    // class's cell goes back unchanged.
    if (cell && indexPath.row >= 0 && indexPath.row < targets_.size())
        setDefaultCellText(*cell, TargetPlaformOptions::title(targets_[indexPath.row]));
    return cell;
}

// The stored number is compared as it is, without the Staging fallback: choosing Staging when
// nothing is stored yet is a change, and stores it.
void TargetPlatformOptionsViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= targets_.size()) return;
    const TargetPlaformOption picked = targets_[indexPath.row];
    const qint64 stored = UserDefaultHelper::integer(UserDefaultKey::targetPlatform);
    // Emptied first, so a pick equal to the stored number skips the block below and leaves the
    // empty text as the result.
    setOption(QString());
    if (int(picked) != stored) {
        UserDefaultHelper::setInteger(int(picked), UserDefaultKey::targetPlatform);
        setOption(TargetPlaformOptions::title(picked));
        UserDefaultHelper::setBool(false, UserDefaultKey::enableNoUserDataMode);
        UserDefaultHelper::setBool(false, UserDefaultKey::disableCommunityActivitiesTabInNoDataMode);
    }
    dismiss(true);
}

}  // namespace kuldar
