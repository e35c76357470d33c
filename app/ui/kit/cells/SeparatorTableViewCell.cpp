/*
 * Supplies only the constructor, which passes the parent to TableViewCell.
 */
#include "app/ui/kit/cells/SeparatorTableViewCell.h"

namespace kuldar {

SeparatorTableViewCell::SeparatorTableViewCell(QWidget* parent) : TableViewCell(parent) {}

}  // namespace kuldar
