/*
 * Fills an image view with the picture of a program, activity, assignment or bare address, either
 * from the device or through the image manager. The public loads set a first picture and stamp the
 * view with a new request number; an asynchronous result is applied only while that number is
 * still on the view. That stamp, kept as a dynamic property, is the only state tying a view to its
 * load, so the loader holds no list of pending work. Web addresses all end in download, which
 * takes a memory-cached picture at once and otherwise waits for the manager.
 */
#include "app/browse/lists/ContentCardImageLoader.h"

#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/content/ActivityModel.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/content/records/ContentModel.h"
#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"
#include "app/foundation/util/TrovUrl.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QPointer>
#include <QUrl>

namespace kuldar {

namespace {

// Not owned: a manager set here must outlive its use, or be cleared with null before it goes.
ImageManager* testManager = nullptr;
const char* const requestProperty = "kuldar.cardImageRequest";

// Each load marks the view; a completion whose mark was replaced belongs to an earlier item.
quint64 markRequest(ImageView* view) {
    // One counter serves all views and is raised before use, so the first mark is 1. A view never
    // marked reads back as 0, which therefore matches no request.
    static quint64 next = 0;
    view->setProperty(requestProperty, ++next);
    return next;
}

// The QPointer turns null once the view is destroyed, so it has to be tested before the property
// is read.
bool isCurrent(const QPointer<ImageView>& view, quint64 request) {
    return view && view->property(requestProperty).toULongLong() == request;
}

// A missing picture shows the default picture of the program's canvas.
ImageColor::Completion showOrDefault(ImageView* view, const Image& fallback) {
    QPointer<ImageView> target(view);
    // Replaces the mark loadContentImage has just set. With marks 7 and then 8, the completion
    // captures 8 and is dropped as soon as a later load writes 9.
    const quint64 request = markRequest(view);
    return [target, request, fallback](const Image& image) {
        if (isCurrent(target, request)) target->setImage(image.isNull() ? fallback : image);
    };
}

// Used for pictures that arrive late; those from the memory cache or a device file are set
// directly, without a fade.
void showDownloaded(ImageView* view, const QImage& image) {
    ViewQuadrilateral::crossFadeWithDuration(view, ContentCardImageLoader::crossDissolveSeconds);
    view->setImage(Image(image));
}

}  // namespace

void ContentCardImageLoader::setImageManager(ImageManager* manager) { testManager = manager; }

ImageManager& ContentCardImageLoader::imageManager() { return testManager ? *testManager : ImageManager::sharedManager(); }

// A new mark with no load behind it is enough: every pending completion then fails isCurrent. The
// picture on show stays as it is.
void ContentCardImageLoader::forgetLoads(ImageView* view) {
    if (view) markRequest(view);
}

void ContentCardImageLoader::loadContentImage(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    if (!view || !content) return;
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    // Needed even though some branches mark again: those that set a picture at once do not, and
    // without this an earlier load could still overwrite them.
    markRequest(view);
    if (content->getLocalAsset()) loadLocalMedia(view, content);
    else loadThumbnail(view, content);
}

// Tries the library asset id first, then the media file; a movie gives its first frame and other
// files are read synchronously. The asset is used unchecked, so the caller must have made sure
// there is one.
void ContentCardImageLoader::loadLocalMedia(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    const std::shared_ptr<PHAssetInfo> asset = content->getLocalAsset();
    const Image fallback = ProgramIcons::cardPicture(*content);
    if (!asset->localAssetId().isEmpty()) {
        ImageColor::imageFromLocalAssetId(asset->localAssetId(), showOrDefault(view, fallback));
        return;
    }
    const QUrl file = asset->mediaUrl();
    if (file.isEmpty()) {
        view->setImage(fallback);
        return;
    }
    if (TrovUrl::isMovieFile(file)) {
        ImageColor::imageFirstFrameFromVideoFile(file, showOrDefault(view, fallback));
        return;
    }
    // The image cache loads web addresses only; a file of the device is read as it stands.
    const Image image = Image::fromFile(file.toLocalFile());
    view->setImage(image.isNull() ? fallback : image);
}

void ContentCardImageLoader::loadThumbnail(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    const QString address = content->thumbnailUrl().value_or(QString());
    // Weak, so that a slow download does not keep a deleted program alive.
    std::weak_ptr<ContentModel> weakContent(content);
    // A late picture for a deleted program, or for a thumbnail it no longer has, is not shown.
    const auto stillWanted = [weakContent, address] {
        const std::shared_ptr<ContentModel> current = weakContent.lock();
        return current && !current->isInvalidated() && current->thumbnailUrl().value_or(QString()) == address;
    };
    // Taken now, since the program may be gone by the time the result needs it.
    const Image fallback = ProgramIcons::cardPicture(*content);
    if (address.isEmpty()) {
        view->setImage(fallback);
        return;
    }
    download(view, address, ImageColor::contentPlaceHolderImage(), stillWanted,
             [fallback](ImageView* target) { target->setImage(fallback); });
}

void ContentCardImageLoader::loadActivityImage(ImageView* view, const std::shared_ptr<ActivityModel>& activity) {
    if (!activity) return;
    std::weak_ptr<ActivityModel> weakActivity(activity);
    // The getter is run twice, once for the address to load and again when the picture arrives, so
    // it looks the item up afresh and gives no address once the item is gone.
    loadCurrentThumbnail(view, [weakActivity] {
        const std::shared_ptr<ActivityModel> current = weakActivity.lock();
        return current ? current->thumbnailUrl() : std::nullopt;
    });
}

void ContentCardImageLoader::loadAssignmentImage(ImageView* view, const std::shared_ptr<ActivityAssignmentModel>& assignment) {
    if (!assignment) return;
    std::weak_ptr<ActivityAssignmentModel> weakAssignment(assignment);
    loadCurrentThumbnail(view, [weakAssignment] {
        const std::shared_ptr<ActivityAssignmentModel> current = weakAssignment.lock();
        return current ? current->thumbnailUrl() : std::nullopt;
    });
}

// The item's thumbnail, or the default picture when it has none; a picture that comes back for a
// thumbnail the item no longer has (or for an item gone) leaves the placeholder.
void ContentCardImageLoader::loadCurrentThumbnail(ImageView* view, const std::function<std::optional<QString>()>& thumbnail) {
    if (!view) return;
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    markRequest(view);
    const std::optional<QString> address = thumbnail();
    if (!address || address->isEmpty()) {
        view->setImage(ImageColor::defaultProgram());
        return;
    }
    const QString asked = *address;
    // `asked` is not empty here, so an item that is gone or has lost its thumbnail compares as
    // empty and counts as unwanted.
    const auto stillWanted = [thumbnail, asked] { return thumbnail().value_or(QString()) == asked; };
    // Does nothing on a miss, which leaves the placeholder download has already set.
    download(view, asked, ImageColor::contentPlaceHolderImage(), stillWanted, [](ImageView*) {});
}

void ContentCardImageLoader::loadImage(ImageView* view, const QString& address, const Image& placeholder,
                                       std::function<bool()> stillWanted) {
    loadImage(view, address, placeholder, placeholder, std::move(stillWanted));
}

void ContentCardImageLoader::loadImage(ImageView* view, const QString& address, const Image& placeholder, const Image& missing,
                                       std::function<bool()> stillWanted) {
    if (!view) return;
    markRequest(view);
    if (address.isEmpty()) {
        view->setImage(missing);
        return;
    }
    download(view, address, placeholder, std::move(stillWanted), [missing](ImageView* target) { target->setImage(missing); });
}

// The placeholder until the picture comes; at once from the memory cache, else with a
// cross-dissolve. `missing` decides what a failed, empty or unwanted result shows.
void ContentCardImageLoader::download(ImageView* view, const QString& address, const Image& placeholder,
                                      std::function<bool()> stillWanted, std::function<void(ImageView*)> missing) {
    // Callers must have marked the view before this, because the cached path below returns without
    // marking and would otherwise leave an older load able to replace its picture.
    view->setImage(placeholder);
    const QUrl url(address);
    ImageManager& images = imageManager();
    if (const std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url); kept && !kept->isNull()) {
        view->setImage(Image(*kept));
        return;
    }
    QPointer<ImageView> target(view);
    const quint64 request = markRequest(view);
    const auto finish = [target, request, stillWanted, missing](const QImage& image) {
        // A replaced request must not even show `missing`, as the view now belongs to another
        // item.
        if (!isCurrent(target, request)) return;
        // `stillWanted` is asked only for a picture that did arrive, and has to hold a callable by
        // then. If the thumbnail changed from "a" to "b" meanwhile, the picture of "a" is
        // discarded and `missing` runs.
        if (!image.isNull() && stillWanted()) showDownloaded(target, image);
        else missing(target);
    };
    // A failure is passed on as a null image, so it takes the same path as an empty result.
    images.loadImageWithURL(url).then(view, finish).onFailed(view, [finish](const Error&) { finish(QImage()); });
}

}  // namespace kuldar
