#pragma once

#include "app/ui/kit/views/Image.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace kuldar {

// Shows one image, scaled to fit its frame with its proportions kept (or stretched to fill, or
// at its own size in the centre); a template image takes the view's tint.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, Center };

    explicit ImageView(const Image& image = {}, QWidget* parent = nullptr);

    Image image() const { return image_; }
    void setImage(const Image& image);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    // Where the picture is drawn in the view's coordinates, as laid out now.
    QRectF imageFrame() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QSize> scaledPixels(const QPainter& painter, const QRectF& frame) const;

    Image image_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

}  // namespace kuldar
