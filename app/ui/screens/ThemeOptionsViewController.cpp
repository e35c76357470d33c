/*
 * Fills the picker's table from the list of theme options and applies the row picked. A selection
 * settles the option text first and dismisses last, since the base class reports that text when
 * the view disappears.
 */
#include "app/ui/screens/ThemeOptionsViewController.h"

#include "app/platform/Window.h"
#include "app/ui/screens/OptionsPopover.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

ThemeOptionsViewController::ThemeOptionsViewController(QWidget* parent)
    : SettingOptionsViewController(parent), themes_(ThemeOptions::all()) {}

ThemeOptionsViewController* ThemeOptionsViewController::createWithAnchorLocation(QWidget* anchor) {
    // The cast also gives null when the popover is of another class.
    return dynamic_cast<ThemeOptionsViewController*>(instantiateOptionsPopover(identifier, anchor));
}

int ThemeOptionsViewController::numberOfRowsInSection(TableView&, int) { return int(themes_.size()); }

TableViewCell* ThemeOptionsViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    TableViewCell* cell = SettingOptionsViewController::cellForRowAtIndexPath(tableView, indexPath);
    if (cell && indexPath.row >= 0 && indexPath.row < themes_.size())
        setDefaultCellText(*cell, ThemeOptions::title(themes_[indexPath.row]));
    return cell;
}

void ThemeOptionsViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= themes_.size()) return;
    const ThemeOption picked = themes_[indexPath.row];
    ThemeManager& themes = ThemeManager::shared();
    // Drops the text of an earlier pick, so that choosing the current theme reports no change.
    setOption(QString());
    // An invalid stored number counts as system here: with 7 stored, picking the system row stores
    // nothing.
    if (picked != themes.currentThemeOption()) {
        themes.setWithTheme(picked);
        // setWithTheme only stores the option, so the open windows are restyled here.
        for (Window* window : Window::allWindows()) window->setOverrideUserInterfaceStyle(ThemeOptions::interfaceStyle(picked));
        setOption(ThemeOptions::title(picked));
    }
    dismiss(true);
}

}  // namespace kuldar
