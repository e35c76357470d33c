/*
 * Changes a widget's look by writing to the ViewLayer that ViewLayer::of returns for it;
 * ViewLayerEffect later reads those values when it paints. Reads go through ViewLayer::find, which
 * may give null, and then fall back to defaults. Badges and pinned views get their place from a
 * function handed to GeometryFollower, unless the container has a PinLayout to do it. The corner
 * transform is plain arithmetic that is returned to the caller and not applied here.
 */
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/GeometryFollower.h"
#include "app/ui/kit/views/PinLayout.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QLabel>
#include <QWidget>

#include <cfloat>
#include <cmath>
#include <numbers>

namespace kuldar {

void ViewQuadrilateral::makeRounded(QWidget* view, double radius) {
    ViewLayer::of(view).setCornerRadius(radius);
    if (auto* button = qobject_cast<Button*>(view)) {
        EdgeInsets insets = button->titleEdgeInsets();
        // A floor, not an addition: an inset of 3 becomes 8 and one of 12 stays, so repeated calls
        // do not widen the button.
        insets.left = std::max(8.0, insets.left);
        insets.right = std::max(8.0, insets.right);
        button->setTitleEdgeInsets(insets);
    } else if (qobject_cast<QLabel*>(view)) {
        ViewLayer::of(view).setMasksToBounds(true);
    }
}

// The height is read now, so a view resized later needs another call. Dividing by 2.0 keeps the
// half: 25 high gives 12.5.
void ViewQuadrilateral::makeRounded(QWidget* view) { makeRounded(view, view->height() / 2.0); }

void ViewQuadrilateral::makeBordered(QWidget* view, double width, std::optional<QColor> color) {
    ViewLayer& layer = ViewLayer::of(view);
    layer.setBorderWidth(width);
    layer.setBorderColor(std::move(color));
}

// The colour is copied at this moment. A view without a background colour passes none on, and its
// border is not drawn.
void ViewQuadrilateral::makeBordered(QWidget* view, double width) { makeBordered(view, width, backgroundColor(view)); }

void ViewQuadrilateral::addDropShadow(QWidget* view, double opacity) {
    ViewLayer& layer = ViewLayer::of(view);
    layer.setShadowColor(Qt::black);
    layer.setShadowOffset(QPointF(0, 2));
    layer.setShadowRadius(4);
    layer.setShadowOpacity(opacity);
    // The last call wins: a label rounded earlier loses its clipping here, and rounding it
    // afterwards turns clipping on again.
    layer.setMasksToBounds(false);
}

// Y grows downwards in Qt, so MinY is the top edge. The set is given whole: asking for the top
// pair and then the bottom pair leaves the bottom one.
void ViewQuadrilateral::maskTopLeftRightCorner(QWidget* view) {
    ViewLayer::of(view).setMaskedCorners(ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner);
}

void ViewQuadrilateral::maskBottomLeftRightCorner(QWidget* view) {
    ViewLayer::of(view).setMaskedCorners(ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner);
}

// Sets the radius on the layer directly, so a button's insets and a label's clipping stay as they
// were, unlike with makeRounded.
void ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(QWidget* view) {
    ViewLayer::of(view).setCornerRadius(defaultCornerRadius);
    maskTopLeftRightCorner(view);
}

void ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(QWidget* view) {
    ViewLayer::of(view).setCornerRadius(defaultCornerRadius);
    maskBottomLeftRightCorner(view);
}

void ViewQuadrilateral::addGradientLayerWithColors(QWidget* view, const QList<QColor>& colors) {
    GradientLayer gradient;
    gradient.frame = QRectF(view->rect());
    gradient.colors = colors;
    gradient.startPoint = QPointF(0, 0.5);
    gradient.endPoint = QPointF(0.5, 0);
    // Sublayers are painted in list order, so index 0 lies lowest; a second call puts its gradient
    // under the first.
    ViewLayer::of(view).insertSublayer(gradient, 0);
}

QLabel* ViewQuadrilateral::addBadgeText(QWidget* view, const QString& text) {
    QWidget* superview = view->parentWidget();
    if (!superview) return nullptr;
    // The badge straddles the view's top edge, where the parent's rounded shape could cut it off.
    ViewLayer::of(superview).setMasksToBounds(false);
    for (QLabel* label : superview->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The view may itself be a label with this text and must survive.
        if (label == view || label->text() != text) continue;
        label->hide();
        // deleteLater waits for the event loop; without detaching, the old label would still be
        // found as a child by another call made before then.
        label->setParent(nullptr);
        label->deleteLater();
    }
    auto* badge = new QLabel(text, superview);
    badge->setAlignment(Qt::AlignCenter);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    badge->setPalette(palette);
    badge->setFont(TrovFont::regularTrovFontOfSize(9));
    // The tint is read once; a later change of the view's tint does not recolour the badge.
    setBackgroundColor(badge, ViewTint::of(view));
    makeRounded(badge, 6);
    badge->show();
    GeometryFollower::follow(badge, {view}, [view = QPointer<QWidget>(view), badge] {
        if (!view) return badge->geometry();
        // For a view at (10, 20) sized 40 by 30 and a badge 12 high, the badge is 20 wide with its
        // top at 20 + 2 - 6 = 16; its left is 30, or 10 when the layout runs right to left. Once
        // the view is gone the badge stays where it is.
        const QRect frame = view->geometry();
        const int width = frame.width() / 2;
        const int height = badge->sizeHint().height();
        const int middle = frame.x() + frame.width() / 2;
        const int left = view->layoutDirection() == Qt::LeftToRight ? middle : middle - width;
        return QRect(left, frame.top() + 2 - height / 2, width, height);
    });
    return badge;
}

void ViewQuadrilateral::makeFullSizeInView(QWidget* view, QWidget* container, const EdgeInsets& insets) {
    QWidget* parent = view->parentWidget();
    if (!parent || !container) return;
    if (parent == container) {
        // A container that lays out its own children by pins takes the view over, and no follower
        // is set up.
        if (PinLayout* pins = PinLayout::of(container)) {
            pins->pin(view, insets);
            return;
        }
    }
    // mapTo below works only towards an ancestor, so a view placed elsewhere is left alone.
    if (parent != container && !parent->isAncestorOf(container)) return;
    QList<QWidget*> watched;
    // Moving any widget between the container and the view's parent also shifts the container
    // within that parent, so each of them is watched, not just the container.
    for (QWidget* widget = container; widget && widget != parent; widget = widget->parentWidget()) watched.append(widget);
    GeometryFollower::follow(view, watched, [parent, container = QPointer<QWidget>(container), view, insets] {
        if (!container) return view->geometry();
        const QRectF frame(QPointF(container->mapTo(parent, QPoint(0, 0))), QSizeF(container->size()));
        return frame.marginsRemoved(insets.toMargins()).toRect();
    });
}

// While the fade runs, ViewLayerEffect draws the snapshot at 1 - progress and the current content
// at progress: at 0.25, the old picture has 75% and the new one 25%.
void ViewQuadrilateral::crossFadeWithDuration(QWidget* view, double seconds) {
    LayerAnimation fade;
    fade.kind = LayerAnimation::Kind::Fade;
    fade.duration = seconds;
    fade.timing = LayerAnimation::Timing::EaseInEaseOut;
    ViewLayer::of(view).addAnimation(fade, crossFadeKey);
}

void ViewQuadrilateral::rotate(QWidget* view, double seconds, bool easing) {
    LayerAnimation turn;
    turn.kind = LayerAnimation::Kind::Rotation;
    turn.duration = seconds;
    turn.timing = easing ? LayerAnimation::Timing::EaseInEaseOut : LayerAnimation::Timing::Linear;
    turn.fromValue = 0;
    // A whole turn ends at the angle it began with, so the repeats join without a jump.
    turn.toValue = -2 * std::numbers::pi;
    turn.repeatCount = FLT_MAX;
    ViewLayer::of(view).addAnimation(turn, rotationKey);
}

void ViewQuadrilateral::linearRotateWithDuration(QWidget* view, double seconds) { rotate(view, seconds, false); }
void ViewQuadrilateral::easingRotateWithDuration(QWidget* view, double seconds) { rotate(view, seconds, true); }

void ViewQuadrilateral::clearAnimations(QWidget* view) {
    if (ViewLayer* layer = ViewLayer::find(view)) layer->removeAllAnimations();
}

Transform3D ViewQuadrilateral::transformForOffsetTL(const QWidget* view, QPointF tl, QPointF tr, QPointF bl, QPointF br) {
    const ViewLayer* layer = ViewLayer::find(view);
    const QPointF anchor = layer ? layer->anchorPoint() : QPointF(0.5, 0.5);
    // The four points are measured from the view's top-left corner, so another anchor is refused.
    // A view without a layer counts as anchored at its centre and gets the identity too.
    if (anchor != QPointF(0, 0)) return Transform3D::identity();
    const QRectF bounds(view->rect());
    const double w = bounds.width(), h = bounds.height();
    // Offsets become corner positions: in a view 100 wide, a top-right offset of (10, 0) gives the
    // point (110, 0).
    return rectToQuad(bounds, tl.x(), tl.y(), w + tr.x(), tr.y(), bl.x(), h + bl.y(), w + br.x(), h + br.y());
}

// Solves for x' = (a x + b y + c) / (g x + h y + i) and y' = (d x + e y + f) / (g x + h y + i). A
// common factor cancels out of these fractions, so dividing by i loses nothing.
Transform3D ViewQuadrilateral::rectToQuad(const QRectF& rect, double x1, double y1, double x2, double y2, double x3, double y3,
                                           double x4, double y4) {
    const double X = rect.x(), Y = rect.y(), W = rect.width(), H = rect.height();
    const double y21 = y2 - y1, y32 = y3 - y2, y43 = y4 - y3, y14 = y1 - y4, y31 = y3 - y1, y42 = y4 - y2;

    const double a = -H * (x2 * x3 * y14 + x2 * x4 * y31 - x1 * x4 * y32 + x1 * x3 * y42);
    const double b = W * (x2 * x3 * y14 + x3 * x4 * y21 + x1 * x4 * y32 + x1 * x2 * y43);
    const double c = H * X * (x2 * x3 * y14 + x2 * x4 * y31 - x1 * x4 * y32 + x1 * x3 * y42) -
                     H * W * x1 * (x4 * y32 - x3 * y42 + x2 * y43) -
                     W * Y * (x2 * x3 * y14 + x3 * x4 * y21 + x1 * x4 * y32 + x1 * x2 * y43);
    const double d = H * (-x4 * y21 * y3 + x2 * y1 * y43 - x1 * y2 * y43 - x3 * y1 * y4 + x3 * y2 * y4);
    const double e = W * (x4 * y2 * y31 - x3 * y1 * y42 - x2 * y31 * y4 + x1 * y3 * y42);
    const double f = -(W * (x4 * (Y * y2 * y31 + H * y1 * y32) - x3 * (H + Y) * y1 * y42 + H * x2 * y1 * y43 +
                            x2 * Y * (y1 - y3) * y4 + x1 * Y * y3 * (y4 - y2)) -
                       H * X * (x4 * y21 * y3 - x2 * y1 * y43 + x3 * (y1 - y2) * y4 + x1 * y2 * (y4 - y3)));
    // g and h carry the perspective; both come out 0 when the four points form a parallelogram.
    const double g = H * (x3 * y21 - x4 * y21 + (x2 - x1) * y43);
    const double h = W * (-x2 * y31 + x4 * y31 + (x1 - x3) * y42);
    // For a 100 by 50 rectangle at the origin with unmoved corners, a, e and i are each
    // -25,000,000, so a / i and e / i are 1 and the result is the identity.
    double i = W * Y * (x2 * y31 - x4 * y31 - x1 * y42 + x3 * y42) +
               H * (X * (-x3 * y21 + x4 * y21 + x1 * y43 - x2 * y43) + W * (-x3 * y2 + x4 * y2 + x2 * y3 - x4 * y3 - x2 * y4 + x3 * y4));
    // Points on one line make no quadrilateral: the divisor is kept away from zero so the result
    // stays finite.
    if (std::abs(i) < 0.0001) i = i > 0 ? 0.0001 : -0.0001;

    Transform3D result;
    // Laid out for row vectors: the shift c, f is in the last row and the perspective g, h in the
    // last column. Depth passes through unchanged.
    const double rows[4][4] = {{a / i, d / i, 0, g / i}, {b / i, e / i, 0, h / i}, {0, 0, 1, 0}, {c / i, f / i, 0, 1}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) result.m[row][column] = rows[row][column];
    return result;
}

std::optional<QColor> ViewQuadrilateral::backgroundColor(const QWidget* view) {
    // A layer without a colour falls through to the palette, which counts only if the widget fills
    // itself with it.
    if (const ViewLayer* layer = ViewLayer::find(view); layer && layer->backgroundColor()) return layer->backgroundColor();
    if (view->autoFillBackground()) return view->palette().color(view->backgroundRole());
    return std::nullopt;
}

void ViewQuadrilateral::setBackgroundColor(QWidget* view, std::optional<QColor> color) {
    ViewLayer::of(view).setBackgroundColor(std::move(color));
}

double ViewQuadrilateral::alpha(const QWidget* view) {
    const ViewLayer* layer = ViewLayer::find(view);
    // No layer means nothing has dimmed the view, so it counts as fully opaque.
    return layer ? layer->opacity() : 1.0;
}

void ViewQuadrilateral::setAlpha(QWidget* view, double alpha) { ViewLayer::of(view).setOpacity(alpha); }

}  // namespace kuldar
