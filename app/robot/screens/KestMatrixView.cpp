/*
 * Builds a grid of dot cells from one frame, all in the constructor: the frame's rows become grid
 * rows and its values become cell colours. The frame and colour are kept for later questions about
 * a dot, and the cells are found again through their grid position. Another picture needs another
 * view.
 */
#include "app/robot/screens/KestMatrixView.h"

#include "app/platform/StringFormat.h"
#include "app/robot/screens/FindRobotCollectionViewCell.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

KestMatrixView::KestMatrixView(const QString& robotName, const AnimationData::Frame& frame,
                               const std::optional<QColor>& color, QWidget* parent)
    : QWidget(parent), frames_(frame), selectedColor_(color) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    titleLabel_ = FindRobotStyle::makeMessageLabel(this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setText(localizedFormat(QStringLiteral("Your connected %@ is displaying this:"), {robotName}));
    layout->addWidget(titleLabel_);
    collectionView_ = new QWidget(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    auto* grid = new QGridLayout(collectionView_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // A cell's grid position equals its row and column in the frame, which cellForItem() relies
    // on. Row lengths are asked one by one, so rows may differ in length.
    for (int section = 0; section < numberOfSections(); ++section) {
        for (int item = 0; item < numberOfItemsInSection(section); ++item) {
            auto* cell = new FindRobotCollectionViewCell(collectionView_);
            cell->setDotColor(dotColor(section, item));
            grid->addWidget(cell, section, item);
        }
    }
    // Centring keeps the grid at its own width instead of stretching it across the panel, so the
    // dots stay next to each other.
    layout->addWidget(collectionView_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// A row outside the frame counts as empty, so loops and range checks need no separate test for it.
int KestMatrixView::numberOfItemsInSection(int section) const {
    return section >= 0 && section < frames_.size() ? int(frames_.at(section).size()) : 0;
}

// The indices are not checked here: the caller must pass a row and column inside the frame.
QColor KestMatrixView::dotColor(int section, int item) const {
    if (frames_.at(section).at(item) == 1) return TrovColor::quevMoreDarkGray();
    // The popup always gives a colour; without one a lit dot shows as unlit.
    return selectedColor_.value_or(TrovColor::quevMoreDarkGray().toQColor());
}

// The item test covers the row too: section -1 has 0 items, so even item 0 is refused. The cast
// holds because the constructor gave this widget a grid layout.
FindRobotCollectionViewCell* KestMatrixView::cellForItem(int section, int item) const {
    if (item < 0 || item >= numberOfItemsInSection(section)) return nullptr;
    auto* grid = static_cast<QGridLayout*>(collectionView_->layout());
    QLayoutItem* found = grid->itemAtPosition(section, item);
    return found ? qobject_cast<FindRobotCollectionViewCell*>(found->widget()) : nullptr;
}

}  // namespace kuldar
