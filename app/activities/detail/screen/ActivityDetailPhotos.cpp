// The activity's pictures in the photo viewer, opened at the tapped one.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/activities/media/PhotoCarouselPresenter.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ActivityModel.h"
#include "app/platform/UINavigationController.h"

namespace kuldar {

void ActivityDetailViewController::contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath& indexPath) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    const std::shared_ptr<ActivityModel> shown = started && started->activity() ? started->activity() : activity_;
    // While a viewer is open its data source is held, so a second tap on a picture opens no second
    // one.
    if (!shown || photosDataSource_) return;
    ViewController* presenting = navigationController() ? navigationController()->topViewController() : this;
    QPointer<ActivityDetailViewController> self(this);
    // Kept in a member for as long as the viewer needs it. The callback resets the member, which
    // lets the next tap through; it checks self because the screen may have gone first.
    photosDataSource_ = PhotoCarouselPresenter::present(shown->mediaUrlsForDetailsCarousel(), indexPath.row, presenting, imageView, [self] {
        if (self) self->photosDataSource_.reset();
    });
}

}  // namespace kuldar
