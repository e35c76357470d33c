/*
 * Passes the parent widget on to ReusableCell; the row adds no state.
 */
#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

TableViewCell::TableViewCell(QWidget* parent) : ReusableCell(parent) {}

}  // namespace kuldar
