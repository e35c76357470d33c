#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace kuldar {

// The camera's latest picture filling the view (cut to its shape), darkened around the square in
// the middle where a code is held, whose outline is drawn in the outline colour.
class QRPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr double squareShare = 0.6;  // of the view's shorter side
    static constexpr int outlineWidth = 4;

    explicit QRPreviewView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    void setOutlineColor(const QColor& color);
    const QColor& outlineColor() const { return outlineColor_; }
    // The square codes are held in, in the view's coordinates.
    QRect square() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    QColor outlineColor_;
};

}  // namespace kuldar
