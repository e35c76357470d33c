#pragma once

#include "app/ui/kit/views/EdgeInsets.h"
#include "app/ui/kit/views/Transform3D.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace kuldar {

// What every view can do to its look, layout and layer (ViewLayer): rounded corners, borders,
// shadows, gradients, badges, edges pinned to a container, cross-fades and rotations, and the
// perspective transform that moves a view's four corners. Nothing is kept here: each call works
// on the view as it is at that moment. Main thread only.
class ViewQuadrilateral {
public:
    static constexpr double defaultCornerRadius = 4;
    static inline const QString crossFadeKey = QStringLiteral("crossFade");
    static inline const QString rotationKey = QStringLiteral("rotation");

    // The corner radius. A button's left and right title insets become at least 8; a label
    // clips its content to the rounded shape; other views get only the radius.
    static void makeRounded(QWidget* view, double radius);
    // Half the view's height: a pill or a circle.
    static void makeRounded(QWidget* view);
    // Border width and colour (none: no border is drawn).
    static void makeBordered(QWidget* view, double width, std::optional<QColor> color);
    // In the view's own background colour.
    static void makeBordered(QWidget* view, double width);
    // Black, offset (0, 2), radius 4, the given opacity; the view stops clipping to show it.
    static void addDropShadow(QWidget* view, double opacity);
    static void maskTopLeftRightCorner(QWidget* view);
    static void maskBottomLeftRightCorner(QWidget* view);
    static void maskTopLeftRightDefaultCornerRadius(QWidget* view);
    static void maskBottomLeftRightDefaultCornerRadius(QWidget* view);
    // A gradient over the view's current bounds from the middle of the left edge to the middle
    // of the top edge, below everything else; it keeps that frame.
    static void addGradientLayerWithColors(QWidget* view, const QList<QColor>& colors);
    // A small label in the view's tint, its leading edge on the view's horizontal centre, half
    // the view's width, centred 2 points below the view's top edge, in the view's parent. A
    // label of the parent with the same text goes first. Returns the badge (none without parent).
    static QLabel* addBadgeText(QWidget* view, const QString& text);

    // Holds the view's edges against the container's, moved inwards by the insets. The caller
    // adds the view first, to the container or to one of its ancestors.
    static void makeFullSizeInView(QWidget* view, QWidget* container, const EdgeInsets& insets = {});

    // The view's next change of content cross-fades over `seconds`.
    static void crossFadeWithDuration(QWidget* view, double seconds);
    // Endless turns against the clock, one per `seconds`, at an even speed or easing each turn.
    static void linearRotateWithDuration(QWidget* view, double seconds);
    static void easingRotateWithDuration(QWidget* view, double seconds);
    // Ends every animation of the view's layer; the view shows unturned at once.
    static void clearAnimations(QWidget* view);

    // The transform that moves the view's corners by the offsets; the identity unless the layer's
    // anchor point is (0, 0).
    static Transform3D transformForOffsetTL(const QWidget* view, QPointF topLeft, QPointF topRight, QPointF bottomLeft,
                                            QPointF bottomRight);
    // The projective transform carrying the rectangle's top-left, top-right, bottom-left and
    // bottom-right corners onto the four points.
    static Transform3D rectToQuad(const QRectF& rect, double topLeftX, double topLeftY, double topRightX, double topRightY,
                                  double bottomLeftX, double bottomLeftY, double bottomRightX, double bottomRightY);

    // The view's background colour: its layer's, else the palette colour it fills itself with.
    static std::optional<QColor> backgroundColor(const QWidget* view);
    static void setBackgroundColor(QWidget* view, std::optional<QColor> color);
    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);

private:
    static void rotate(QWidget* view, double seconds, bool easing);
};

}  // namespace kuldar
