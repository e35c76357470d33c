#pragma once

#include <QImage>
#include <QUrl>

namespace kuldar {

class ImageManager;

// Reworks each image the image manager downloads before it is kept: the answer is what is kept
// and handed out. Called on the main thread.
class ImageManagerDelegate {
public:
    virtual ~ImageManagerDelegate() = default;
    virtual QImage transformDownloadedImage(ImageManager& manager, const QImage& image, const QUrl& url) = 0;
};

}  // namespace kuldar
