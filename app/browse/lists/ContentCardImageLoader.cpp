#include "app/browse/lists/ContentCardImageLoader.h"

#include "app/content/ActivityModel.h"
#include "app/content/records/ContentModel.h"
#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"
#include "app/shell/util/TrovUrl.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QPointer>
#include <QUrl>

namespace kuldar {

namespace {

ImageManager* testManager = nullptr;
const char* const requestProperty = "kuldar.cardImageRequest";

// Each load marks the view; a completion whose mark was replaced belongs to an earlier item.
quint64 markRequest(ImageView* view) {
    static quint64 next = 0;
    view->setProperty(requestProperty, ++next);
    return next;
}

bool isCurrent(const QPointer<ImageView>& view, quint64 request) {
    return view && view->property(requestProperty).toULongLong() == request;
}

// A missing picture shows the default program image.
ImageColor::Completion showOrDefault(ImageView* view) {
    QPointer<ImageView> target(view);
    const quint64 request = markRequest(view);
    return [target, request](const Image& image) {
        if (isCurrent(target, request)) target->setImage(image.isNull() ? ImageColor::defaultProgram() : image);
    };
}

void showDownloaded(ImageView* view, const QImage& image) {
    ViewQuadrilateral::crossFadeWithDuration(view, ContentCardImageLoader::crossDissolveSeconds);
    view->setImage(Image(image));
}

}  // namespace

void ContentCardImageLoader::setImageManager(ImageManager* manager) { testManager = manager; }

ImageManager& ContentCardImageLoader::imageManager() { return testManager ? *testManager : ImageManager::sharedManager(); }

void ContentCardImageLoader::loadContentImage(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    if (!view || !content) return;
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    markRequest(view);
    if (content->getLocalAsset()) loadLocalMedia(view, content);
    else loadThumbnail(view, content);
}

void ContentCardImageLoader::loadLocalMedia(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    const std::shared_ptr<PHAssetInfo> asset = content->getLocalAsset();
    if (!asset->localAssetId().isEmpty()) {
        ImageColor::imageFromLocalAssetId(asset->localAssetId(), showOrDefault(view));
        return;
    }
    const QUrl file = asset->mediaUrl();
    if (file.isEmpty()) {
        view->setImage(ImageColor::defaultProgram());
        return;
    }
    if (TrovUrl::isMovieFile(file)) {
        ImageColor::imageFirstFrameFromVideoFile(file, showOrDefault(view));
        return;
    }
    // The image cache loads web addresses only; a file of the device is read as it stands.
    const Image image = Image::fromFile(file.toLocalFile());
    view->setImage(image.isNull() ? ImageColor::defaultProgram() : image);
}

void ContentCardImageLoader::loadThumbnail(ImageView* view, const std::shared_ptr<ContentModel>& content) {
    view->setImage(ImageColor::contentPlaceHolderImage());
    const QString address = content->thumbnailUrl().value_or(QString());
    const QUrl url(address);
    ImageManager& images = imageManager();
    if (const std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url); kept && !kept->isNull()) {
        view->setImage(Image(*kept));
        return;
    }
    QPointer<ImageView> target(view);
    const quint64 request = markRequest(view);
    std::weak_ptr<ContentModel> weakContent(content);
    // The completion decides every outcome: a stale or failed load gets the default picture.
    const auto finish = [target, request, weakContent, address](const QImage& image) {
        if (!isCurrent(target, request)) return;
        const std::shared_ptr<ContentModel> current = weakContent.lock();
        const bool stillWanted = current && !current->isInvalidated() && current->thumbnailUrl().value_or(QString()) == address;
        if (!image.isNull() && stillWanted) showDownloaded(target, image);
        else target->setImage(ImageColor::defaultProgram());
    };
    images.loadImageWithURL(url).then(view, finish).onFailed(view, [finish](const Error&) { finish(QImage()); });
}

void ContentCardImageLoader::loadActivityImage(ImageView* view, const std::shared_ptr<ActivityModel>& activity) {
    if (!view || !activity) return;
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    markRequest(view);
    const std::optional<QString> address = activity->thumbnailUrl();
    if (!address || address->isEmpty()) {
        view->setImage(ImageColor::defaultProgram());
        return;
    }
    view->setImage(ImageColor::contentPlaceHolderImage());
    const QUrl url(*address);
    ImageManager& images = imageManager();
    if (const std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url); kept && !kept->isNull()) {
        view->setImage(Image(*kept));
        return;
    }
    QPointer<ImageView> target(view);
    const quint64 request = markRequest(view);
    std::weak_ptr<ActivityModel> weakActivity(activity);
    const QString asked = *address;
    // A failed load leaves the placeholder.
    images.loadImageWithURL(url).then(view, [target, request, weakActivity, asked](const QImage& image) {
        const std::shared_ptr<ActivityModel> current = weakActivity.lock();
        if (!isCurrent(target, request) || image.isNull() || !current || current->thumbnailUrl().value_or(QString()) != asked) return;
        showDownloaded(target, image);
    }).onFailed(view, [](const Error&) {});
}

}  // namespace kuldar
