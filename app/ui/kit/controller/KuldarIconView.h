#pragma once

#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/TapGestureRecognizer.h"

#include <QWidget>

#include <functional>

namespace kuldar {

class ImageView;

// The maker's head in white, 25 points square at the trailing edge of a 40-point square that
// answers a triple click (the sign-in screens' way into the mode without user data).
class KuldarIconView : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 40;
    static constexpr int imageSide = 25;
    static constexpr int tapsRequired = 3;
    static inline const QString imageName = QStringLiteral("kuldar-head-white-vector");

    explicit KuldarIconView(std::function<void()> action, QWidget* parent = nullptr);

    ImageView* imageView() const { return image_; }
    const TapGestureRecognizer& tapRecognizer() const { return tap_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeImage();

    ImageView* image_;
    TapGestureRecognizer tap_;
    GestureRecognizerGroup touches_;
};

}  // namespace kuldar
