/*
 * Shows one LED as a circle centred in a fixed square cell; a new colour goes to the circle alone,
 * not to the margin around it.
 */
#include "app/robot/screens/FindRobotCollectionViewCell.h"

#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

namespace {

// Room between neighbouring dots, inside each cell.
constexpr int dotInset = 3;

}  // namespace

FindRobotCollectionViewCell::FindRobotCollectionViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(reuseIdentifier);
    setFixedSize(cellSize, cellSize);
    dotView_ = new CircleView(this);
    dotView_->setObjectName(QStringLiteral("dotView"));
    // The dot is 27 - 2 * 3 = 21 wide, which leaves 6 between dots of touching cells.
    dotView_->setGeometry(dotInset, dotInset, cellSize - 2 * dotInset, cellSize - 2 * dotInset);
}

void FindRobotCollectionViewCell::setDotColor(const QColor& color) { ViewQuadrilateral::setBackgroundColor(dotView_, color); }

}  // namespace kuldar
