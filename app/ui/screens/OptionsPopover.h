#pragma once

#include "app/ui/kit/views/Nib.h"

#include <QMetaObject>
#include <QString>

#include <optional>

class QWidget;

namespace kuldar {

class SettingOptionsViewController;
class TableViewCell;

// The picker of that scene of the storyboard "ViRed" as a popover anchored at `anchor`, of the
// size; none (and nothing left over) when the scene's screen is no SettingOptionsViewController.
SettingOptionsViewController* instantiateOptionsPopover(const QString& storyboardIdentifier, QWidget* anchor,
                                                        int width = 200, int height = 350);

// Shows the text in the cell's default content: one line at the leading edge, in the style's
// label colour (the pickers fill their rows so).
void setDefaultCellText(TableViewCell& cell, const QString& text);
// The text shown so, empty when none.
QString defaultCellText(const TableViewCell& cell);

// The layout registered under the class's plain name (without namespace), if any.
std::optional<Nib> nibNamedAfterType(const QMetaObject& type);
template <typename T>
std::optional<Nib> nibNamedAfterType() {
    return nibNamedAfterType(T::staticMetaObject);
}

}  // namespace kuldar
