/*
 * Turns a cell's text into an address and fetches its picture. Local files, unusable addresses and
 * memory-cached pictures complete before load returns; other web pictures complete later.
 */
#include "app/activities/steps/StepCellImageLoader.h"

#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"

#include <QFileInfo>

namespace kuldar {

QUrl StepCellImageLoader::urlFromText(const QString& text) {
    if (text.isEmpty()) return {};
    // Parsed as a URL, a path containing "#" would be cut at it; fromLocalFile keeps it whole.
    if (text.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(text);
    return QUrl(text);
}

void StepCellImageLoader::load(QObject* context, const QUrl& url, ImageManager* manager, Completion completion) {
    if (url.isLocalFile()) {
        completion(QImage(url.toLocalFile()), true);
        return;
    }
    const QString scheme = url.scheme().toLower();
    // Text such as "photo.png" has no scheme, so it ends here with a null picture.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        completion(QImage(), true);
        return;
    }
    ImageManager& images = manager ? *manager : ImageManager::sharedManager();
    if (std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url)) {
        completion(*kept, true);
        return;
    }
    images.loadImageWithURL(url)
        .then(context, [completion](const QImage& image) { completion(image, false); })
        .onFailed(context, [completion](const Error&) { completion(QImage(), false); });
}

}  // namespace kuldar
