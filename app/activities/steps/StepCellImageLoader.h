#pragma once

#include <QImage>
#include <QUrl>

#include <functional>

class QObject;

namespace kuldar {

class ImageManager;

// Loads a step cell's picture: a file on this computer at once, a web address through the image
// cache. The callback hears the picture (null when it could not be had) and whether it came
// without waiting, and is not called once `context` is gone.
class StepCellImageLoader {
public:
    using Completion = std::function<void(const QImage& image, bool immediate)>;

    // The address a cell's text stands for: a web address as it is, a bare path as a local file.
    static QUrl urlFromText(const QString& text);
    static void load(QObject* context, const QUrl& url, ImageManager* manager, Completion completion);
};

}  // namespace kuldar
