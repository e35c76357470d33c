/*
 * Holds a widget's layer properties and running animations, and works out the shape, rotation and
 * transform to draw them with. The setters here store their value and call changed(), which tells
 * the graphics effect to redraw. Adding an animation also starts a chain of timer ticks that drops
 * finished animations, redraws and goes on until none is left.
 */
#include "app/ui/kit/views/ViewLayer.h"

#include "app/ui/kit/views/ViewLayerEffect.h"

#include <QWidget>

#include <algorithm>
#include <chrono>

namespace kuldar {

namespace {
// Animations redraw about sixty times a second.
constexpr auto frameInterval = std::chrono::milliseconds(16);
// find() knows a layer by this name, so the constructor must set it.
const QString layerObjectName = QStringLiteral("kq_viewLayer");
}  // namespace

ViewLayer& ViewLayer::of(QWidget* view) {
    if (ViewLayer* layer = find(view)) return *layer;
    // The widget becomes the layer's parent and deletes it.
    return *new ViewLayer(view);
}

ViewLayer* ViewLayer::find(const QWidget* view) {
    // Only direct children are searched; otherwise a view without a layer could return that of a
    // view inside it.
    return view ? view->findChild<ViewLayer*>(layerObjectName, Qt::FindDirectChildrenOnly) : nullptr;
}

ViewLayer::ViewLayer(QWidget* view) : QObject(view), view_(view) {
    setObjectName(layerObjectName);
    effect_ = new ViewLayerEffect(this);
    // The widget owns the effect and deletes it when given another; effect_ then turns null and
    // changed() updates the view directly.
    view->setGraphicsEffect(effect_);
}

ViewLayer::~ViewLayer() = default;

// Begin times and progress are both read from here, so they share one clock even when no main
// queue is installed.
MainQueue::TimePoint ViewLayer::now() {
    return MainQueue::isInstalled() ? MainQueue::shared().now() : MainQueue::Clock::now();
}

void ViewLayer::changed() {
    if (effect_) effect_->layerChanged();
    else if (view_) view_->update();
}

void ViewLayer::setCornerRadius(double radius) {
    cornerRadius_ = std::max(0.0, radius);
    changed();
}

void ViewLayer::setMaskedCorners(int corners) {
    maskedCorners_ = corners & AllCorners;
    changed();
}

void ViewLayer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    changed();
}

void ViewLayer::setBorderWidth(double width) {
    borderWidth_ = std::max(0.0, width);
    changed();
}

void ViewLayer::setBorderColor(std::optional<QColor> color) {
    borderColor_ = std::move(color);
    changed();
}

void ViewLayer::setBackgroundColor(std::optional<QColor> color) {
    backgroundColor_ = std::move(color);
    changed();
}

void ViewLayer::setOpacity(double opacity) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    changed();
}

void ViewLayer::setShadowColor(const QColor& color) {
    shadowColor_ = color;
    changed();
}

void ViewLayer::setShadowOpacity(double opacity) {
    shadowOpacity_ = std::clamp(opacity, 0.0, 1.0);
    changed();
}

void ViewLayer::setShadowOffset(QPointF offset) {
    shadowOffset_ = offset;
    changed();
}

void ViewLayer::setShadowRadius(double radius) {
    shadowRadius_ = std::max(0.0, radius);
    changed();
}

void ViewLayer::setAnchorPoint(QPointF point) {
    anchorPoint_ = point;
    changed();
}

void ViewLayer::setTransform(const Transform3D& transform) {
    transform_ = transform;
    changed();
}

void ViewLayer::insertSublayer(const GradientLayer& layer, qsizetype index) {
    // An index out of range is clamped: with two gradients, 5 adds on top and -1 inserts at the
    // bottom.
    sublayers_.insert(std::clamp<qsizetype>(index, 0, sublayers_.size()), layer);
    changed();
}

void ViewLayer::addAnimation(LayerAnimation animation, const QString& key) {
    animation.beginTime = now();
    // The picture is taken before the animation joins the list, so it shows the content without
    // this fade.
    if (animation.kind == LayerAnimation::Kind::Fade && view_) animation.snapshot = view_->grab().toImage();
    const auto same = std::find_if(animations_.begin(), animations_.end(), [&](const auto& entry) { return entry.first == key; });
    if (same != animations_.end()) same->second = std::move(animation);
    else animations_.append({key, std::move(animation)});
    changed();
    scheduleTick();
}

// The pointer leads into the list and is good only until animations are next added or removed.
const LayerAnimation* ViewLayer::animationForKey(const QString& key) const {
    for (const auto& [name, animation] : animations_)
        if (name == key) return &animation;
    return nullptr;
}

QStringList ViewLayer::animationKeys() const {
    QStringList keys;
    for (const auto& entry : animations_) keys.append(entry.first);
    return keys;
}

void ViewLayer::removeAllAnimations() {
    animations_.clear();
    tick_.stop();
    changed();
}

// Rotations under different keys add up: 0.5 and 0.25 radians turn the layer by 0.75.
double ViewLayer::presentationRotation() const {
    double angle = 0;
    const MainQueue::TimePoint time = now();
    for (const auto& entry : animations_)
        if (entry.second.kind == LayerAnimation::Kind::Rotation && !entry.second.isFinished(time)) angle += entry.second.value(time);
    return angle;
}

void ViewLayer::scheduleTick() {
    // At most one tick waits at a time, however many animations are added. Without a main queue no
    // tick runs.
    if (animations_.isEmpty() || tick_.isWaiting() || !MainQueue::isInstalled()) return;
    tick_.start(frameInterval, [this] { tick(); });
}

void ViewLayer::tick() {
    const MainQueue::TimePoint time = now();
    // Finished animations go before the redraw, so the last redraw shows the layer without them.
    animations_.removeIf([time](const auto& entry) { return entry.second.isFinished(time); });
    changed();
    scheduleTick();
}

QPainterPath ViewLayer::shape(const QRectF& outer, double inset) const {
    QPainterPath path;
    const QRectF bounds = outer.adjusted(inset, inset, -inset, -inset);
    if (bounds.isEmpty()) return path;
    // Example: bounds of 40 x 20 with corner radius 12 and inset 2 leave 36 x 16, and the radius
    // is the least of 10, 18 and 8, so 8. An inset at or above the corner radius gives square
    // corners.
    const double radius = std::min({cornerRadius_ - inset, bounds.width() / 2, bounds.height() / 2});
    if (radius <= 0 || maskedCorners_ == 0) {
        path.addRect(bounds);
        return path;
    }
    const auto r = [&](Corner corner) { return (maskedCorners_ & corner) ? radius : 0.0; };
    const double tl = r(MinXMinYCorner), tr = r(MaxXMinYCorner), bl = r(MinXMaxYCorner), br = r(MaxXMaxYCorner);
    // The outline runs clockwise from the top left. Qt counts arc angles anticlockwise from three
    // o'clock, hence the sweeps of -90. A corner that is not masked has radius 0, so its two edges
    // simply meet.
    path.moveTo(bounds.left() + tl, bounds.top());
    path.lineTo(bounds.right() - tr, bounds.top());
    if (tr > 0) path.arcTo(QRectF(bounds.right() - 2 * tr, bounds.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(bounds.right(), bounds.bottom() - br);
    if (br > 0) path.arcTo(QRectF(bounds.right() - 2 * br, bounds.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(bounds.left() + bl, bounds.bottom());
    if (bl > 0) path.arcTo(QRectF(bounds.left(), bounds.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(bounds.left(), bounds.top() + tl);
    if (tl > 0) path.arcTo(QRectF(bounds.left(), bounds.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

bool ViewLayer::drawsAnything() const {
    const bool border = borderWidth_ > 0 && borderColor_ && borderColor_->alpha() > 0;
    // Clipping counts only when some corner is really rounded.
    const bool clips = masksToBounds_ && cornerRadius_ > 0 && maskedCorners_ != 0;
    return backgroundColor_ || border || clips || castsShadow() || !sublayers_.isEmpty() || !animations_.isEmpty();
}

bool ViewLayer::isTransformed() const { return !transform_.isIdentity() || presentationRotation() != 0; }

QTransform ViewLayer::presentationTransform(const QRectF& bounds) const {
    // The anchor is in fractions of the bounds: 0.5, 0.5 in a 100 x 50 view at the origin is the
    // point 50, 25.
    const QPointF anchor(bounds.left() + anchorPoint_.x() * bounds.width(), bounds.top() + anchorPoint_.y() * bounds.height());
    QTransform rotation;
    rotation.rotateRadians(presentationRotation());
    // Qt applies the leftmost factor first: the anchor moves to the origin, the rotation and then
    // the transform act there, and the last step moves it back. A plain rotation thus leaves the
    // anchor point in place.
    return QTransform::fromTranslate(-anchor.x(), -anchor.y()) * rotation * transform_.toTransform() *
           QTransform::fromTranslate(anchor.x(), anchor.y());
}

}  // namespace kuldar
