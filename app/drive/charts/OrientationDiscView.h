#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QWidget>

#include <array>

namespace kuldar {

// The orientation view's drawing area: a grey circle round its edge and, once shown, the robot
// as three flat images turned in three dimensions (the disc's underside, the disc and the tail
// light), each an ellipse drawn through its transform with the depth dropped (an orthographic
// projection) and edged by a one-pixel outline, so that a disc seen edge-on still shows as a
// line. The images are drawn back to front. A new transform is animated from the old one over
// 0.1 s, replacing an animation still under way.
class OrientationDiscView : public QWidget {
    Q_OBJECT
public:
    enum class Layer { BottomDisc = 0, Disc = 1, TailLight = 2 };
    static constexpr int layerCount = 3;
    static constexpr double animationDuration = 0.1;  // seconds

    explicit OrientationDiscView(QWidget* parent = nullptr);

    bool imagesHidden() const { return imagesHidden_; }
    void setImagesHidden(bool hidden);

    // The layer's transform as set, and as drawn now (partway while it animates).
    const QMatrix4x4& transform(Layer layer) const { return layers_[index(layer)].transform; }
    const QMatrix4x4& presentedTransform(Layer layer) const { return layers_[index(layer)].presented; }
    QColor color(Layer layer) const { return layers_[index(layer)].color; }
    // The image's untransformed frame in the view: the discs take the middle 60 %, the tail
    // light a fifth of that, all centred.
    QRectF frame(Layer layer) const;
    double discHeight() const { return frame(Layer::Disc).height(); }
    // Sets the layer's transform to `to`, animating from `from`.
    void applyTransform(const QMatrix4x4& to, const QMatrix4x4& from, Layer layer);
    // Sets the layer's transform at once, stopping its animation.
    void setTransform(const QMatrix4x4& to, Layer layer);
    // The layers in the order they are drawn now, farthest first.
    std::array<Layer, layerCount> drawingOrder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LayerState {
        QColor color;
        QMatrix4x4 transform;
        QMatrix4x4 presented;
        quint64 animation = 0;
    };
    static size_t index(Layer layer) { return size_t(layer); }
    void paintLayer(QPainter& painter, Layer layer) const;

    std::array<LayerState, layerCount> layers_;
    bool imagesHidden_ = true;
};

}  // namespace kuldar
