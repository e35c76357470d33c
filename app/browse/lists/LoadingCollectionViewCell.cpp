/*
 * Builds the loading cell in code, a placeholder card with a spinner on it, and registers that
 * builder as the cell's layout. The builder hands both views over as outlets, and each layout pass
 * then fits them to the content view.
 */
#include "app/browse/lists/LoadingCollectionViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"

namespace kuldar {

namespace {

constexpr int spinnerSide = 40;

QList<QObject*> loadingCell(QObject*) {
    auto* cell = new LoadingCollectionViewCell;
    // Created before the spinner, since later siblings stack above earlier ones in Qt.
    auto* background = new ImageView(ImageColor::contentPlaceHolderImage(), cell->contentView());
    background->setObjectName(QStringLiteral("cardBackground"));
    auto* spinner = new ActivityIndicatorView(cell->contentView());
    spinner->setObjectName(QStringLiteral("activitySpinner"));
    spinner->setColor(QColor(TrovColor::quevBlue()));
    spinner->resize(spinnerSide, spinnerSide);
    cell->setOutlets(spinner, background);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void LoadingCollectionViewCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), loadingCell); }

LoadingCollectionViewCell::LoadingCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
}

void LoadingCollectionViewCell::setOutlets(ActivityIndicatorView* spinner, ImageView* background) {
    activitySpinner_ = spinner;
    cardBackground_ = background;
}

void LoadingCollectionViewCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (cardBackground_) cardBackground_->setGeometry(bounds);
    // move() sets the top left corner, hence half the spinner's size is taken off. In a 200 by 100
    // cell the centre is (99, 49), which puts a 40 point spinner at (79, 29).
    if (activitySpinner_)
        activitySpinner_->move(bounds.center() - QPoint(activitySpinner_->width() / 2, activitySpinner_->height() / 2));
}

}  // namespace kuldar
