/*
 * Opens a list of picture addresses as one full-window gallery, starting at a given index.
 * present() builds the photos with placeholders, shows the viewer and then starts a download for
 * each photo, whose result replaces the placeholder. The caller owns the returned presenter and
 * must keep it while pictures are still loading, because arrivals are ignored once it is gone.
 */
#include "app/activities/media/PhotoCarouselPresenter.h"

#include "app/activities/media/PhotoGalleryViewController.h"
#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QFuture>

namespace kuldar {

namespace {

ImageManager*& installedManager() {
    static ImageManager* manager = nullptr;
    return manager;
}

ImageManager& imageManager() { return installedManager() ? *installedManager() : ImageManager::sharedManager(); }

}  // namespace

void PhotoCarouselPresenter::setImageManager(ImageManager* manager) { installedManager() = manager; }

QList<DisplayPhoto> PhotoCarouselPresenter::createPhotosDataSource(const QStringList& urls) {
    QList<DisplayPhoto> photos;
    // Fetched once and shared by all the photos.
    const QImage placeholder = ImageColor::contentPlaceHolderImage().pixels();
    for (const QString& url : urls) {
        DisplayPhoto photo;
        // The list's size before the append is the photo's position: three addresses get 0, 1 and
        // 2.
        photo.setIndex(photos.size());
        photo.setPlaceholderImage(placeholder);
        photo.setImageUrl(QUrl(url));
        photos.append(photo);
    }
    return photos;
}

PhotoCarouselPresenter::PhotoCarouselPresenter(QWidget* tappedView, std::function<void()> dismissed)
    : tappedView_(tappedView), dismissed_(std::move(dismissed)) {}

PhotoCarouselPresenter::~PhotoCarouselPresenter() = default;

PhotoGalleryViewController* PhotoCarouselPresenter::viewer() const { return viewer_; }

QWidget* PhotoCarouselPresenter::presentingImageView() const { return tappedView_; }

std::unique_ptr<PhotoCarouselPresenter> PhotoCarouselPresenter::present(const QStringList& urls, int index, ViewController* presenting,
                                                                        QWidget* tappedView, std::function<void()> dismissed) {
    // With no controller or no addresses nothing opens, and `dismissed` is dropped without being
    // called.
    if (!presenting || urls.isEmpty()) return nullptr;
    std::unique_ptr<PhotoCarouselPresenter> presenter(new PhotoCarouselPresenter(tappedView, std::move(dismissed)));
    const QList<DisplayPhoto> photos = createPhotosDataSource(urls);
    presenter->viewer_ = new PhotoGalleryViewController(photos, index, presenter.get());
    auto* stack = new NavigationController(presenter->viewer_);
    stack->setNavigationBarHidden(true, false);
    stack->setModalPresentationStyle(PresentationStyle::FullWindow);
    presenting->present(stack, true);
    // Runs after viewer_ is set, since an arriving picture is discarded when there is no viewer to
    // update.
    for (const DisplayPhoto& photo : photos) presenter->download(photo);
    return presenter;
}

void PhotoCarouselPresenter::download(const DisplayPhoto& photo) {
    QPointer<PhotoCarouselPresenter> self(this);
    auto shown = [self, photo](const QImage& image) {
        if (!self || !self->viewer_) return;
        // A copy of the original record, so the update carries the same index and address as the
        // photo it replaces.
        DisplayPhoto arrived = photo;
        arrived.setImage(image);
        self->viewer_->updatePhoto(arrived);
    };
    // onFailed() comes after then(), so a failed load skips the first handler and reaches the
    // second, which puts the default program picture in the photo's place. A cancelled load runs
    // neither, and the placeholder stays.
    imageManager()
        .loadImageWithURL(photo.imageUrl())
        .then(this, shown)
        .onFailed(this, [shown](const Error&) { shown(ImageColor::defaultProgram().pixels()); });
}

QWidget* PhotoCarouselPresenter::referenceViewForPhoto(PhotoGalleryViewController&, const DisplayPhoto&) { return tappedView_; }

QString PhotoCarouselPresenter::titleForPhoto(PhotoGalleryViewController&, const DisplayPhoto&) { return {}; }

void PhotoCarouselPresenter::photosViewControllerDidDismiss(PhotoGalleryViewController&) {
    // The callback is moved out before it runs, so it fires at most once. It also lives in a
    // local, so it may destroy this presenter: no member is touched after the call.
    if (std::function<void()> dismissed = std::exchange(dismissed_, {})) dismissed();
}

}  // namespace kuldar
