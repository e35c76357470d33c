/*
 * Takes one media source together with the tapped view and opens it at full size. Each factory
 * fills one source field, and show() tests those fields in a fixed order to choose between a
 * player window, the inline site player, the browser sheet and the photo viewer. For pictures the
 * viewer opens first, and its photo is replaced once the file is read or the download arrives. The
 * presenting controller and the tapped view are weak pointers, since either can go while the
 * presenter lives. The network functions and the image manager are static state shared by all
 * presenters.
 */
#include "app/activities/media/FullScreenMediaPresenter.h"

#include "app/activities/media/PhotoGalleryViewController.h"
#include "app/activities/video/VideoPlayerViewController.h"
#include "app/activities/video/YouTubeVideoPlayerViewController.h"
#include "app/content/records/DisplayPhoto.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/YoutubePlayable.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/ImageManager.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/ViewControllerLayout.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/views/ImageView.h"

#include <QImageReader>

namespace kuldar {

namespace {

constexpr int localPhotoTargetSize = 2048;

// Built on first use with both functions empty. Each empty function falls back to ServerManager on
// its own, so setting one leaves the other at its default.
FullScreenMediaPresenter::Network& network() {
    static FullScreenMediaPresenter::Network installed;
    return installed;
}

// Hands out the pointer itself by reference, so that setImageManager() can overwrite it; null
// selects the shared manager.
ImageManager*& installedImageManager() {
    static ImageManager* manager = nullptr;
    return manager;
}

ImageManager& imageManager() { return installedImageManager() ? *installedImageManager() : ImageManager::sharedManager(); }

// Folds a missing model, a missing address and an empty address into one "none", so that callers
// have a single case to test.
std::optional<QUrl> variantUrl(const std::shared_ptr<ImageModel>& image) {
    if (!image) return std::nullopt;
    const std::optional<QString> text = image->imageUrl();
    if (!text || text->isEmpty()) return std::nullopt;
    return QUrl(*text);
}

// A photo-library picture fitted into the viewer's size, read from its file.
QImage localPhoto(const PHAssetInfo& asset) {
    QImageReader reader(asset.localAssetId());
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so a large picture can be scaled while it is read.
    // 4000 x 3000 passes the limit of 2048 and becomes 2048 x 1536; 1600 x 1200 stays as it is,
    // and so does a file that reports no size. The box is square, so a picture that the transform
    // turns on its side still fits.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > localPhotoTargetSize || size.height() > localPhotoTargetSize))
        reader.setScaledSize(size.scaled(localPhotoTargetSize, localPhotoTargetSize, Qt::KeepAspectRatio));
    // A file that can't be read gives a null image, which presentImages() tests for.
    return reader.read();
}

}  // namespace

void FullScreenMediaPresenter::setNetwork(Network installed) { network() = std::move(installed); }

void FullScreenMediaPresenter::setImageManager(ImageManager* manager) { installedImageManager() = manager; }

bool FullScreenMediaPresenter::isOnline() {
    return network().isOnline ? network().isOnline() : ServerManager::sharedInstance().isOnline();
}

FullScreenMediaPresenter::FullScreenMediaPresenter(ViewController* presenting, QWidget* element)
    : presenting_(presenting), element_(element) {}

FullScreenMediaPresenter::~FullScreenMediaPresenter() = default;

std::unique_ptr<FullScreenMediaPresenter> FullScreenMediaPresenter::initWithImages(std::shared_ptr<ImageContainerModel> images,
                                                                                   ViewController* presenting, QWidget* element) {
    // The constructor is protected and so out of reach of std::make_unique, hence the plain new
    // here and in the other factories.
    std::unique_ptr<FullScreenMediaPresenter> presenter(new FullScreenMediaPresenter(presenting, element));
    presenter->images_ = std::move(images);
    return presenter;
}

std::unique_ptr<FullScreenMediaPresenter> FullScreenMediaPresenter::initWithLocalAsset(std::shared_ptr<PHAssetInfo> asset,
                                                                                       ViewController* presenting, QWidget* element) {
    std::unique_ptr<FullScreenMediaPresenter> presenter(new FullScreenMediaPresenter(presenting, element));
    presenter->localAsset_ = std::move(asset);
    return presenter;
}

std::unique_ptr<FullScreenMediaPresenter> FullScreenMediaPresenter::initWithLocalVideoUrl(const QUrl& file, ViewController* presenting,
                                                                                          QWidget* element) {
    std::unique_ptr<FullScreenMediaPresenter> presenter(new FullScreenMediaPresenter(presenting, element));
    presenter->localVideoUrl_ = file;
    return presenter;
}

std::unique_ptr<FullScreenMediaPresenter> FullScreenMediaPresenter::initWithVideoUrl(const QString& videoUrl, ViewController* presenting,
                                                                                     QWidget* element) {
    std::unique_ptr<FullScreenMediaPresenter> presenter(new FullScreenMediaPresenter(presenting, element));
    // Being optional, the field tells "no video" from "a video with an empty address": the latter
    // still goes to presentVideo() and ends at the sheet.
    presenter->videoUrl_ = videoUrl;
    return presenter;
}

std::unique_ptr<FullScreenMediaPresenter> FullScreenMediaPresenter::initWithYoutubeContent(std::shared_ptr<YoutubePlayable> content,
                                                                                           ViewController* presenting, QWidget* element) {
    std::unique_ptr<FullScreenMediaPresenter> presenter(new FullScreenMediaPresenter(presenting, element));
    presenter->youtubeContent_ = std::move(content);
    return presenter;
}

// The first source that is set wins: library item, local file, remote or site video, then
// pictures. Site content without an id matches none of the video cases and ends in
// presentImages(), which shows the tapped view's picture.
void FullScreenMediaPresenter::show() {
    if (!presenting_) return;
    if (localAsset_) {
        // The item as the library has it now: one that is gone shows the tapped picture.
        const std::shared_ptr<PHAssetInfo> current = PHAssetInfo::assetInfoFromIdentifier(localAsset_->localAssetId());
        if (current && current->isVideo())
            playInWindow(current->mediaUrl());
        else
            presentImages();
    } else if (!localVideoUrl_.isEmpty()) {
        playInWindow(localVideoUrl_);
    } else if (videoUrl_ || (youtubeContent_ && youtubeContent_->youtubeId())) {
        presentVideo();
    } else {
        presentImages();
    }
}

void FullScreenMediaPresenter::playInWindow(const QUrl& url) {
    auto* player = new VideoPlayerViewController;
    player->initWithContentURL(url);
    // Nobody keeps the player: it goes once taken out of its window.
    player->setDeletesWhenDismissed(true);
    player->presentInWindow();
}

// Opens the viewer before the final picture is there. With a large address it starts empty and
// downloadImage() fills it; otherwise it starts with the tapped view's image, which a library item
// then replaces with the picture from its file. If that file can't be read, the tapped image
// stays.
void FullScreenMediaPresenter::presentImages() {
    DisplayPhoto photo;
    const std::optional<QUrl> large = images_ ? variantUrl(images_->large()) : std::nullopt;
    if (!large) photo.setImage(elementImage(element_).value_or(QImage()));
    PhotoGalleryViewController* viewer = presentViewer(photo, true);
    if (!viewer) return;
    if (large) {
        downloadImage(*large, variantUrl(images_->regular()).value_or(QUrl()), viewer);
    } else if (localAsset_) {
        const QImage picture = localPhoto(*localAsset_);
        if (!picture.isNull()) {
            photo.setImage(picture);
            viewer->updatePhoto(photo);
        }
    }
}

// The large picture, else the regular one; a GIF keeps its bytes so that it stays animated.
void FullScreenMediaPresenter::downloadImage(const QUrl& large, const QUrl& regular, QPointer<PhotoGalleryViewController> viewer) {
    QPointer<FullScreenMediaPresenter> self(this);
    // Holds the viewer weakly, so a picture that arrives after the viewer has closed is dropped.
    // It uses the address that was really loaded, large or regular, to find the matching bytes in
    // the image manager.
    auto shown = [viewer](const QUrl& url, const QImage& image) {
        if (!viewer) return;
        DisplayPhoto photo = viewer->photo();
        // A QImage holds a single frame, so animation needs the encoded bytes. Both GIF
        // signatures, GIF87a and GIF89a, begin with "GIF8"; without cached bytes the decoded image
        // is used.
        const QByteArray bytes = imageManager().imageDataForURL(url).value_or(QByteArray());
        if (bytes.startsWith("GIF8"))
            photo.setImageData(bytes);
        else
            photo.setImage(image);
        viewer->updatePhoto(photo);
    };
    auto failed = [self, viewer](const Error& error) {
        if (!self || !self->presenting_) return;
        // dismiss() is called on the presenting controller, not on the viewer, so it must be
        // skipped once the viewer is gone. The error is shown in either case.
        if (viewer) self->presenting_->dismiss(true);
        showError(*self->presenting_, error);
    };
    // A cut-off load closes the viewer without a word (failed takes the cancellation quietly).
    Futures::handleToEnd(
        imageManager().loadImageWithURL(large), this, [shown, large](const QImage& image) { shown(large, image); },
        [this, shown, failed, regular](const Error&) {
            // Failure of the large picture is not reported: only the regular one's error reaches
            // the user, because the viewer still has a second chance to fill.
            Futures::handleToEnd(
                imageManager().loadImageWithURL(regular), this, [shown, regular](const QImage& image) { shown(regular, image); }, failed);
        },
        [failed] { failed(Futures::cancellationError()); });
}

// Reached only from show(), which has checked that presenting_ is alive and that there is a site
// id or a video address. When the site branch is not taken, videoUrl_ is therefore set and may be
// dereferenced below.
void FullScreenMediaPresenter::presentVideo() {
    if (youtubeContent_ && youtubeContent_->youtubeId()) {
        if (!isOnline()) {
            showError(*presenting_, network().noConnectionError ? network().noConnectionError()
                                                                : ServerManager::sharedInstance().errorWithCode(ServerManager::NoNetwork));
            return;
        }
        // Kept so that dismiss() can stop it later; a player opened by playInWindow() is not
        // tracked here.
        youTubePlayer_ = YouTubeVideoPlayerViewController::showPlayerInlineWithYoutubeContent(youtubeContent_, presenting_, element_);
        return;
    }
    if (playsInApp(*videoUrl_))
        playInWindow(QUrl(*videoUrl_));
    else
        showUnplayableSheet();
}

// "clip.mp4" plays in the application, while "clip.MP4" and "clip.mp4?x=1" lead to the sheet.
bool FullScreenMediaPresenter::playsInApp(const QString& videoUrl) { return videoUrl.endsWith(QStringLiteral(".mp4")); }

QString FullScreenMediaPresenter::unplayableVideoMessage() {
    return localizedFormat(QStringLiteral("This video can't be played in the app. Go to the %@ website to view this video."),
                           {QStringLiteral("Kuldar Quev")});
}

// "View Video" hands the address to the browser: web addresses only.
void FullScreenMediaPresenter::showUnplayableSheet() {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), unplayableVideoMessage(),
                                                                           UIAlertController::Style::ActionSheet);
    // The action captures its own copy of the address, so it does not depend on this presenter
    // still existing when it is chosen.
    const QUrl url(*videoUrl_);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("View Video")), UIAlertAction::Style::Destructive, [url](const UIAlertAction&) {
        if (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https")) UrlOpener::shared().open(url);
    }));
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *presenting_, element_.data(), true);
}

// Returns null when the presenting controller is gone, so callers that go on to use the viewer
// must test for it. This presenter becomes the viewer's delegate, which is how the title bar
// hidden here comes back in photosViewControllerWillDismiss().
PhotoGalleryViewController* FullScreenMediaPresenter::presentViewer(const DisplayPhoto& photo, bool hideTitlebar) {
    if (!presenting_) return nullptr;
    auto* viewer = new PhotoGalleryViewController(photo, this);
    auto* stack = new NavigationController(viewer);
    stack->setNavigationBarHidden(true, false);
    stack->setModalPresentationStyle(PresentationStyle::FullWindow);
    presenting_->present(stack, true);
    if (hideTitlebar) showOrHideTitlebar(*presenting_, false);
    return viewer;
}

// No value means that the view is gone or is not an image view. An image view always gives a
// value, whatever its image holds.
std::optional<QImage> FullScreenMediaPresenter::elementImage(QWidget* element) {
    auto* imageView = qobject_cast<ImageView*>(element);
    if (!imageView) return std::nullopt;
    return imageView->image().pixels();
}

void FullScreenMediaPresenter::dismiss(bool forget) {
    // The weak pointer is null when no inline player was opened or it has already been destroyed,
    // so repeated calls do no harm. Without `forget`, youTubePlayerController() goes on returning
    // the player for as long as it exists.
    if (youTubePlayer_) youTubePlayer_->dismiss();
    if (forget) youTubePlayer_ = nullptr;
}

YouTubeVideoPlayerViewController* FullScreenMediaPresenter::youTubePlayerController() const { return youTubePlayer_; }

ViewController* FullScreenMediaPresenter::presentingViewController() const { return presenting_; }

VideoPlayerViewController* FullScreenMediaPresenter::playerFromURL(const QUrl&) const { return nullptr; }

// Null once the tapped view has been destroyed.
QWidget* FullScreenMediaPresenter::referenceViewForPhoto(PhotoGalleryViewController&, const DisplayPhoto&) { return element_; }

QString FullScreenMediaPresenter::titleForPhoto(PhotoGalleryViewController&, const DisplayPhoto&) { return QString(); }

// Runs for viewers that left the title bar alone too; the bar is asked to show in both cases.
void FullScreenMediaPresenter::photosViewControllerWillDismiss(PhotoGalleryViewController&) {
    if (presenting_) showOrHideTitlebar(*presenting_, true);
}

}  // namespace kuldar
