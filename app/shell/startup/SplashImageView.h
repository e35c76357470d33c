#pragma once

#include "app/ui/kit/views/Image.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace kuldar {

// One picture of the splash, kept in proportion and centred in its frame, with its own opacity
// and a height scale about its centre (the eye's blink).
class SplashImageView : public QWidget {
    Q_OBJECT
public:
    explicit SplashImageView(const Image& image, QWidget* parent = nullptr);
    // A picture made by `load` only when it first shows (an opacity above zero) or is asked for:
    // until then its frame has its minimum size.
    explicit SplashImageView(std::function<Image()> load, QWidget* parent = nullptr);

    const Image& image();
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    double scaleY() const { return scaleY_; }
    void setScaleY(double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadIfNeeded();

    std::function<Image()> load_;
    Image image_;
    QPixmap pixmap_;
    double alpha_ = 1.0;
    double scaleY_ = 1.0;
};

}  // namespace kuldar
