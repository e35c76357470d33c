/*
 * Passes the parent on to ReusableCell and adds nothing else.
 */
#include "app/ui/kit/cells/CollectionViewCell.h"

namespace kuldar {

CollectionViewCell::CollectionViewCell(QWidget* parent) : ReusableCell(parent) {}

}  // namespace kuldar
