#pragma once

#include "app/ui/kit/views/GradientLayer.h"
#include "app/ui/kit/views/LayerAnimation.h"
#include "app/ui/kit/views/Transform3D.h"
#include "link/platform/MainQueueTimer.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QPointF>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace kuldar {

class ViewLayerEffect;

// The look a view gives itself beyond its own painting, as the application's views describe it:
// rounded corners (some or all), a border, a drop shadow, a background colour, gradients below
// the content, an opacity, a transform about an anchor point, and the animations running on it.
// A widget gets its layer on first use (ViewLayer::of); from then on the layer draws the widget
// through a graphics effect, so the widget must not be given another graphics effect.
//
// Main thread only.
class ViewLayer : public QObject {
    Q_OBJECT
public:
    enum Corner { MinXMinYCorner = 1, MaxXMinYCorner = 2, MinXMaxYCorner = 4, MaxXMaxYCorner = 8, AllCorners = 15 };

    // The view's layer, made on first use.
    static ViewLayer& of(QWidget* view);
    // The view's layer, or none when nothing has asked for it yet.
    static ViewLayer* find(const QWidget* view);
    ~ViewLayer() override;

    QWidget* view() const { return view_; }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    int maskedCorners() const { return maskedCorners_; }
    void setMaskedCorners(int corners);
    // Content and children are clipped to the (rounded) bounds; a clipped layer casts no shadow.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);

    // The border is drawn inside the bounds, above the content. No colour draws no border.
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    std::optional<QColor> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<QColor> color);

    // Painted below everything, in the rounded shape.
    std::optional<QColor> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<QColor> color);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(QPointF offset);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    // Kept for the views that ask for it; every layer here is drawn from a cached picture anyway.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
    double rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(double scale) { rasterizationScale_ = scale; }

    // Unit coordinates of the bounds about which the transform and rotations apply.
    QPointF anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(QPointF point);
    Transform3D transform() const { return transform_; }
    void setTransform(const Transform3D& transform);

    // Gradients painted above the background and below the content, lowest first.
    const QList<GradientLayer>& sublayers() const { return sublayers_; }
    void insertSublayer(const GradientLayer& layer, qsizetype index);

    // A new animation under a key replaces the one there; a fade takes its picture of the
    // current content now. Finished fades go by themselves; rotations turn until removed.
    void addAnimation(LayerAnimation animation, const QString& key);
    const LayerAnimation* animationForKey(const QString& key) const;
    QStringList animationKeys() const;
    void removeAllAnimations();
    // The rotation the running animations give the layer now, in radians.
    double presentationRotation() const;

    // The bounds' shape with the masked corners rounded; `inset` moves the edges inwards and
    // shrinks the corners' radius with them.
    QPainterPath shape(const QRectF& bounds, double inset = 0) const;
    // Whether painting needs more than the view's own drawing.
    bool drawsAnything() const;
    bool castsShadow() const { return shadowOpacity_ > 0 && !masksToBounds_ && shadowColor_.alpha() > 0; }
    bool isTransformed() const;
    // The transform of the layer's content now (anchor point, transform and rotation), in the
    // view's coordinates.
    QTransform presentationTransform(const QRectF& bounds) const;

    static MainQueue::TimePoint now();

private:
    explicit ViewLayer(QWidget* view);
    void changed();
    void tick();
    void scheduleTick();

    QPointer<QWidget> view_;
    QPointer<ViewLayerEffect> effect_;
    double cornerRadius_ = 0;
    int maskedCorners_ = AllCorners;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    std::optional<QColor> borderColor_ = QColor(Qt::black);
    std::optional<QColor> backgroundColor_;
    double opacity_ = 1;
    QColor shadowColor_ = Qt::black;
    double shadowOpacity_ = 0;
    QPointF shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    bool shouldRasterize_ = false;
    double rasterizationScale_ = 1;
    QPointF anchorPoint_{0.5, 0.5};
    Transform3D transform_;
    QList<GradientLayer> sublayers_;
    QList<std::pair<QString, LayerAnimation>> animations_;
    MainQueueTimer tick_;
};

}  // namespace kuldar
