/*
 * Draws a ring and over it up to three flat layers. Each layer holds a target matrix and a
 * presented one: applyTransform and setTransform write both, animation steps move the presented
 * one, and painting and depth sorting read just that. A counter per layer decides which animation
 * may still write, so a setter can be called while a step is pending.
 */
#include "app/drive/charts/OrientationDiscView.h"

#include "app/drive/charts/OrientationTransform.h"
#include "app/platform/Animator.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace kuldar {

namespace {

constexpr double discShare = 0.6;
constexpr double tailLightShare = 0.2;  // of the disc
constexpr double outlineWidth = 2;
constexpr double edgeWidth = 1;

QRectF centred(const QRectF& around, double size) {
    QRectF frame(0, 0, size, size);
    frame.moveCenter(around.center());
    return frame;
}

}  // namespace

OrientationDiscView::OrientationDiscView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    layers_[index(Layer::BottomDisc)].color = TrovColor::quevDarkBlue().toQColor();
    layers_[index(Layer::Disc)].color = QColor::fromRgbF(0.235f, 0.745f, 0.961f, 1);
    layers_[index(Layer::TailLight)].color = TrovColor::quevBlue().toQColor();
}

void OrientationDiscView::setImagesHidden(bool hidden) {
    imagesHidden_ = hidden;
    update();
}

// In a 300 by 200 view the disc is 0.6 × 200 = 120 square at (90, 40), and the tail light 0.2 ×
// 120 = 24 square about the same centre.
QRectF OrientationDiscView::frame(Layer layer) const {
    const QRectF bounds = rect();
    const double disc = discShare * std::min(bounds.width(), bounds.height());
    return centred(bounds, layer == Layer::TailLight ? tailLightShare * disc : disc);
}

void OrientationDiscView::applyTransform(const QMatrix4x4& to, const QMatrix4x4& from, Layer layer) {
    LayerState& state = layers_[index(layer)];
    state.transform = to;
    state.presented = from;
    // Raised before the new animation starts, so a step of an earlier one finds another number and
    // returns.
    const quint64 animation = ++state.animation;
    AnimationOptions options;
    options.duration = animationDuration;
    options.curve = AnimationCurve::Linear;
    // The weak pointer makes a step that comes after the widget's destruction do nothing.
    Animator::animate(options, [view = QPointer(this), layer, animation, from, to](double progress) {
        if (!view) return;
        LayerState& shown = view->layers_[index(layer)];
        // A newer animation of the layer has taken over.
        if (shown.animation != animation) return;
        // The end takes `to` itself, since an interpolated matrix is rebuilt from a turn and an
        // offset and carries rounding.
        shown.presented = progress >= 1 ? to : OrientationTransform::interpolated(from, to, progress);
        view->update();
    });
    update();
}

void OrientationDiscView::setTransform(const QMatrix4x4& to, Layer layer) {
    LayerState& state = layers_[index(layer)];
    state.transform = state.presented = to;
    // No running animation holds this number, so its remaining steps are ignored.
    ++state.animation;
    update();
}

std::array<OrientationDiscView::Layer, OrientationDiscView::layerCount> OrientationDiscView::drawingOrder() const {
    std::array<Layer, layerCount> order{Layer::BottomDisc, Layer::Disc, Layer::TailLight};
    // Depth of each image's centre: z grows toward the viewer.
    auto depth = [this](Layer layer) { return presentedTransform(layer).map(QVector3D()).z(); };
    // The tolerance leaves near ties in the listed order. With a level robot the disc and its
    // underside both have depth 0, so the disc still covers its underside; the tail light stands
    // half a disc height nearer and comes last.
    std::stable_sort(order.begin(), order.end(), [&](Layer a, Layer b) { return depth(a) < depth(b) - 1e-3f; });
    return order;
}

void OrientationDiscView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen outline(TrovColor::quevGray().toQColor());
    outline.setWidthF(outlineWidth);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the curve, so without this inset half its width would fall outside the
    // widget.
    const double inset = outlineWidth / 2;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    if (imagesHidden_) return;
    for (Layer layer : drawingOrder()) paintLayer(painter, layer);
}

// The image's own coordinates are its frame's, the transform turning them about its centre. The
// outline keeps a disc seen edge-on visible as a line, as a real disc with its thickness is.
void OrientationDiscView::paintLayer(QPainter& painter, Layer layer) const {
    const QRectF image = frame(layer);
    QTransform place = QTransform::fromTranslate(-image.width() / 2, -image.height() / 2);
    place *= presentedTransform(layer).toTransform();
    place *= QTransform::fromTranslate(image.center().x(), image.center().y());
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(QPointF(), image.size()));
    const QPainterPath shown = place.map(ellipse);
    painter.fillPath(shown, color(layer));
    // The stroke follows the already mapped path, so its width stays the same however thin the
    // ellipse has become.
    QPen edge(color(layer));
    edge.setWidthF(edgeWidth);
    painter.strokePath(shown, edge);
}

}  // namespace kuldar
