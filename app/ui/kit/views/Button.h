#pragma once

#include "app/ui/kit/views/EdgeInsets.h"
#include "app/ui/kit/views/Image.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>

#include <optional>

namespace kuldar {

// The application's button: a title and an image side by side, centred, each moved by its own
// insets, over a background image; each of them and the title's colour can differ per state
// (an unset state shows the normal one). A tap is `clicked` (touch up inside). Subclasses change
// only their look, through the hooks below.
//
// Main thread only.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    // The states a value is set for; Normal is the fallback of all others.
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
    // How a shrunk title sits: on its first baseline, centred, or at its top.
    enum class BaselineAdjustment { AlignBaselines = 0, AlignCenters = 1, None = 2 };
    // Where image and title sit across the button; leading and trailing follow the layout
    // direction.
    enum class ContentHorizontalAlignment { Center, Left, Right, Leading, Trailing };

    explicit Button(QWidget* parent = nullptr);

    void setTitle(const QString& title, State state = Normal);
    QString titleForState(State state) const;
    QString currentTitle() const;
    void setTitleColor(std::optional<QColor> color, State state = Normal);
    QColor titleColorForState(State state) const;
    QColor currentTitleColor() const;
    void setImage(const Image& image, State state = Normal);
    Image imageForState(State state) const;
    Image currentImage() const;
    void setBackgroundImage(const Image& image, State state = Normal);
    Image backgroundImageForState(State state) const;
    Image currentBackgroundImage() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return contentAlignment_; }
    // Centred, the image's and the title's insets move them by half the difference of their
    // sides; at an edge, the inset on that edge moves them by its whole amount.
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);

    // The title label's look.
    QFont titleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font);
    Qt::Alignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(Qt::Alignment alignment);
    // A title too wide for the button shrinks, while this is on, down to the minimum scale factor
    // of its font's size; what still does not fit is cut in the middle with an ellipsis.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // 0 to 1, half by default (the kit's smallest readable shrink); 0 lets the title shrink down
    // to one point, as a Label's text does.
    static constexpr double defaultMinimumScaleFactor = 0.5;
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    BaselineAdjustment baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(BaselineAdjustment adjustment);

    // Frames of the image and the title as laid out now, in the button's coordinates.
    QRectF imageRect() const;
    QRectF titleRect() const;
    // The title as drawn now: shrunk and perhaps cut.
    QString displayedTitle() const;
    double displayedTitlePointSize() const;
    // The layout is worked out when painted or asked; this only makes a repaint follow.
    void layoutIfNeeded();

    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);
    // While this button tracks the pointer no other view does. The desktop has one pointer, so
    // this holds for every button; the flag is kept for the views that ask.
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    bool isHighlighted() const { return highlighted_; }
    // Pressing and releasing (or leaving while held) send it; subclasses add to it.
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // Hides QWidget::setEnabled so that every call reaches subclasses, also without a change.
    virtual void setEnabled(bool enabled);
    State state() const;

    QColor tintColor() const;
    void setTintColor(std::optional<QColor> color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // After every change of size.
    virtual void boundsDidChange() {}
    // The strength the whole button is drawn at while disabled; 1 (the default) draws it as it is.
    virtual double disabledOpacity() const { return 1.0; }
    // After every setEnabled and every change of the enabled state.
    virtual void enabledDidChange() {}
    // After the window's interface style or the layout direction changed.
    virtual void traitCollectionDidChange() {}
    // A change of the image or title, which may change what the insets should be.
    virtual void contentDidChange() {}

private:
    struct Layout {
        QRectF image;
        QRectF title;
        QFont font;
        QString text;
    };
    Layout frames() const;
    QSizeF titleSize(const QFont& font) const;
    // The point size at which the title fits `room` points, within the minimum scale.
    double shrunkTitleSize(double room) const;
    static constexpr double titleShrinkStep = 0.25;
    template <typename T>
    T valueFor(const QHash<int, T>& values, T fallback = T()) const;
    void contentChanged();

    QHash<int, QString> titles_;
    QHash<int, QColor> titleColors_;
    QHash<int, Image> images_;
    QHash<int, Image> backgrounds_;
    ContentHorizontalAlignment contentAlignment_ = ContentHorizontalAlignment::Center;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    QFont titleFont_;
    Qt::Alignment titleAlignment_ = Qt::AlignCenter;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = defaultMinimumScaleFactor;
    BaselineAdjustment baselineAdjustment_ = BaselineAdjustment::AlignBaselines;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool exclusiveTouch_ = false;
    bool highlighted_ = false;
    bool selected_ = false;
};

}  // namespace kuldar
