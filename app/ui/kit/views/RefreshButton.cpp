/*
 * Switches a button between an idle and a refreshing look. awakeFromNib creates the spinner and
 * stores the image that the other two methods swap between, and connects the click to
 * beginRefreshing. The button starts with its spinner running and goes idle through a posted
 * endRefreshing.
 */
#include "app/ui/kit/views/RefreshButton.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

void RefreshButton::awakeFromNib() {
    ViewQuadrilateral::makeRounded(this, 4);
    ViewQuadrilateral::makeBordered(this, 1);
    ViewLayer::of(this).setBorderColor(TrovColor::quevStudentLightBlue());
    refreshImage_ = ImageColor::bundledImageNamed(QStringLiteral("iconRefresh"));
    activityIndicator_ = new ActivityIndicatorView(this);
    activityIndicator_->startAnimating();
    ViewQuadrilateral::setBackgroundColor(this, QColor(Qt::transparent));
    activityIndicator_->setColor(TrovColor::quevBlue());
    ViewQuadrilateral::makeFullSizeInView(activityIndicator_, this);
    connect(this, &QAbstractButton::clicked, this, &RefreshButton::beginRefreshing);
    // The button may be destroyed before the queue gets to this, so the closure holds a QPointer
    // and does nothing once it is null.
    MainQueue::shared().post([self = QPointer<RefreshButton>(this)] {
        if (self) self->endRefreshing();
    });
}

void RefreshButton::beginRefreshing() {
    // The spinner is null until awakeFromNib has run.
    if (activityIndicator_) {
        activityIndicator_->setVisible(true);
        activityIndicator_->startAnimating();
    }
    setImage(Image(), Normal);
    // A disabled button emits no clicks from the pointer, so a second tap can't start another
    // refresh.
    setEnabled(false);
}

void RefreshButton::endRefreshing() {
    if (activityIndicator_) {
        activityIndicator_->setVisible(false);
        activityIndicator_->stopAnimating();
    }
    if (!refreshImage_.isNull()) setImage(refreshImage_, Normal);
    setEnabled(true);
}

}  // namespace kuldar
