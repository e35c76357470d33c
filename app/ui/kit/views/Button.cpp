/*
 * Keeps a button's titles, colours and images in one table per kind, keyed by state, and works out
 * the look from them when it is painted or asked. The state bits pick the values, frames() turns
 * these with the insets, font and alignment into rectangles, and paintEvent draws background,
 * image and title in that order. No layout is stored, so setters only ask for a repaint, and for
 * new geometry where the size hint may change. Presses, resizes and enabled or trait changes
 * arrive from Qt and are passed on to virtual methods.
 */
#include "app/ui/kit/views/Button.h"

#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Only ever shrinks: 40 x 20 in 30 x 30 becomes 30 x 15, while a smaller picture keeps its size.
// Insets larger than the button make the room negative, which counts as none.
QSizeF fitted(QSizeF size, double width, double height) {
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (size.width() <= width && size.height() <= height) return size;
    return size.scaled(width, height, Qt::KeepAspectRatio);
}

Qt::AlignmentFlag horizontalSide(Button::ContentHorizontalAlignment alignment, bool leftToRight) {
    using Alignment = Button::ContentHorizontalAlignment;
    switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Leading: return leftToRight ? Qt::AlignLeft : Qt::AlignRight;
    case Alignment::Trailing: return leftToRight ? Qt::AlignRight : Qt::AlignLeft;
    case Alignment::Center: break;
    }
    return Qt::AlignHCenter;
}

// Gives the move to the right that the insets cause: left 10 with right -10 moves by 10 for every
// side, but left 10 alone moves a centred item by 5 and a right-aligned one not at all.
double insetShift(const EdgeInsets& insets, Qt::AlignmentFlag side) {
    if (side == Qt::AlignLeft) return insets.left;
    if (side == Qt::AlignRight) return -insets.right;
    return (insets.left - insets.right) / 2;
}

// Source-atop keeps the picture's own alpha, so clear pixels stay clear and only the shape gets
// darker. The pixel ratio is 1 while painting because image.rect() counts pixels, and is put back
// for the result.
QImage darkened(QImage image) {
    const double ratio = image.devicePixelRatio();
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 77));
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

Button::Button(QWidget* parent) : QAbstractButton(parent) {
    titleFont_ = font();
    titleFont_.setPointSizeF(15);
    // Goes through the virtual setter, so a subclass's override sees the press and the release.
    connect(this, &QAbstractButton::pressed, this, [this] { setHighlighted(true); });
    connect(this, &QAbstractButton::released, this, [this] { setHighlighted(false); });
}

template <typename T>
T Button::valueFor(const QHash<int, T>& values, T fallback) const {
    // An exact match for the combined state wins; otherwise one bit is tried at a time, selected
    // before highlighted before disabled. With values for 1 and 4 only, a highlighted and selected
    // button (5) shows the one for 4.
    const State current = state();
    if (values.contains(current)) return values.value(current);
    if ((current & Selected) && values.contains(Selected)) return values.value(Selected);
    if ((current & Highlighted) && values.contains(Highlighted)) return values.value(Highlighted);
    if ((current & Disabled) && values.contains(Disabled)) return values.value(Disabled);
    return values.value(Normal, fallback);
}

Button::State Button::state() const {
    int bits = Normal;
    if (highlighted_) bits |= Highlighted;
    if (!isEnabled()) bits |= Disabled;
    if (selected_) bits |= Selected;
    return static_cast<State>(bits);
}

void Button::contentChanged() {
    updateGeometry();
    update();
}

void Button::setTitle(const QString& title, State state) {
    // A null title removes the entry, so the state shows the normal title again; an empty but
    // non-null one is stored and leaves the state without a title.
    if (title.isNull()) titles_.remove(state);
    else titles_.insert(state, title);
    setText(currentTitle());
    contentDidChange();
    contentChanged();
}

QString Button::titleForState(State state) const { return titles_.contains(state) ? titles_.value(state) : titles_.value(Normal); }
QString Button::currentTitle() const { return valueFor(titles_); }

void Button::setTitleColor(std::optional<QColor> color, State state) {
    if (color) titleColors_.insert(state, *color);
    else titleColors_.remove(state);
    update();
}

QColor Button::titleColorForState(State state) const {
    return titleColors_.value(state, titleColors_.value(Normal, QColor(Qt::white)));
}
QColor Button::currentTitleColor() const { return valueFor(titleColors_, QColor(Qt::white)); }

void Button::setImage(const Image& image, State state) {
    if (image.isNull()) images_.remove(state);
    else images_.insert(state, image);
    contentDidChange();
    contentChanged();
}

Image Button::imageForState(State state) const { return images_.contains(state) ? images_.value(state) : images_.value(Normal); }
Image Button::currentImage() const { return valueFor(images_); }

void Button::setBackgroundImage(const Image& image, State state) {
    if (image.isNull()) backgrounds_.remove(state);
    else backgrounds_.insert(state, image);
    update();
}

Image Button::backgroundImageForState(State state) const {
    return backgrounds_.contains(state) ? backgrounds_.value(state) : backgrounds_.value(Normal);
}
Image Button::currentBackgroundImage() const { return valueFor(backgrounds_); }

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insets;
    contentChanged();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleInsets_ = insets;
    contentChanged();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    contentChanged();
}

void Button::setTitleFont(const QFont& font) {
    titleFont_ = font;
    contentChanged();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    contentAlignment_ = alignment;
    update();
}

void Button::setTitleAlignment(Qt::Alignment alignment) {
    titleAlignment_ = alignment;
    update();
}

void Button::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    update();
}

void Button::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    update();
}

void Button::setBaselineAdjustment(BaselineAdjustment adjustment) {
    baselineAdjustment_ = adjustment;
    update();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsImageWhenHighlighted_ = adjusts;
    update();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
    adjustsImageWhenDisabled_ = adjusts;
    update();
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void Button::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void Button::setEnabled(bool enabled) {
    // A call that changes the enabled state runs the hook twice, since Qt's change event reaches
    // changeEvent first; overrides must bear being run again.
    QWidget::setEnabled(enabled);
    enabledDidChange();
    update();
}

QColor Button::tintColor() const { return ViewTint::of(this); }
void Button::setTintColor(std::optional<QColor> color) { ViewTint::set(this, std::move(color)); }

// Text widths do not follow the point size exactly, so the proportional size is stepped down
// until the title fits, never below the minimum scale (nor one point).
double Button::shrunkTitleSize(double room) const {
    const double original = titleFont_.pointSizeF();
    const double least = std::max(original * minimumScaleFactor_, 1.0);
    const double natural = titleSize(titleFont_).width();
    // First guess by proportion: 20 points and 200 wide in a room of 150 starts at 15, then goes
    // to 14.75 and on while the text is too wide. The caller only asks when the title is wider
    // than the room, so natural is above zero.
    double size = std::max(least, original * std::min(1.0, room / natural));
    QFont font = titleFont_;
    // Ends at the least size without measuring it, so the result may still be too wide and
    // frames() then cuts the text.
    for (; size > least; size = std::max(least, size - titleShrinkStep)) {
        font.setPointSizeF(size);
        if (titleSize(font).width() <= room) break;
    }
    return size;
}

QSizeF Button::titleSize(const QFont& font) const {
    const QString text = currentTitle();
    if (text.isEmpty()) return {0, 0};
    return QFontMetricsF(font).size(Qt::TextSingleLine, text);
}

// Image and title stand side by side (the image leading), centred in the content rectangle;
// each is then moved by half the difference of its opposite insets, which is how the insets of
// the application's layouts place them.
Button::Layout Button::frames() const {
    Layout out;
    out.font = titleFont_;
    out.text = currentTitle();
    const QRectF content = QRectF(rect()).marginsRemoved(contentInsets_.toMargins());
    // Opposite insets of the same amount cancel here, so insets that only move the image do not
    // change its size.
    const QSizeF imageSize = fitted(currentImage().size(), content.width() - imageInsets_.left - imageInsets_.right,
                                    content.height() - imageInsets_.top - imageInsets_.bottom);
    const QSizeF natural = titleSize(out.font);
    QSizeF textSize = natural;
    const double room = std::max(0.0, content.width() - imageSize.width() - titleInsets_.left - titleInsets_.right);
    // A font set in pixels reports a point size of -1 and cannot be shrunk by points, so its title
    // goes straight to being cut.
    if (textSize.width() > room && adjustsFontSize_ && titleFont_.pointSizeF() > 0) {
        out.font.setPointSizeF(shrunkTitleSize(room));
        textSize = titleSize(out.font);
    }
    // What still does not fit shows that it is cut.
    if (textSize.width() > room) {
        out.text = QFontMetricsF(out.font).elidedText(out.text, Qt::ElideMiddle, room);
        textSize.setWidth(room);
    }
    const double group = imageSize.width() + textSize.width();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    const Qt::AlignmentFlag side = horizontalSide(contentAlignment_, leftToRight);
    // With content 100 wide from 0, an image of 20 and a title of 40, the centred group starts at
    // 20: left to right the image is at 20 and the title at 40, right to left the title is at 20
    // and the image at 60.
    const double start = side == Qt::AlignLeft    ? content.left()
                         : side == Qt::AlignRight ? content.right() - group
                                                  : content.left() + (content.width() - group) / 2;
    const double imageX = leftToRight ? start : start + textSize.width();
    const double titleX = leftToRight ? start + imageSize.width() : start;
    const double middle = content.center().y();
    out.image = QRectF(QPointF(imageX + insetShift(imageInsets_, side),
                               middle - imageSize.height() / 2 + (imageInsets_.top - imageInsets_.bottom) / 2),
                       imageSize);
    // The top a full-size title would have; BaselineAdjustment::None leaves a shrunk one there.
    double titleTop = middle - natural.height() / 2;
    if (textSize.height() != natural.height()) {
        const QFontMetricsF full(titleFont_), shrunk(out.font);
        // For baselines the title moves down by the lost ascent: from 14 to 10 it is 4 lower, and
        // so stands on the line the full-size text would have used.
        if (baselineAdjustment_ == BaselineAdjustment::AlignCenters) titleTop = middle - textSize.height() / 2;
        else if (baselineAdjustment_ == BaselineAdjustment::AlignBaselines) titleTop += full.ascent() - shrunk.ascent();
    }
    out.title = QRectF(QPointF(titleX + insetShift(titleInsets_, side), titleTop + (titleInsets_.top - titleInsets_.bottom) / 2),
                       textSize);
    return out;
}

// Each of these works out the layout afresh, so a caller that needs two values from the same
// layout must read both before it changes an inset.
QRectF Button::imageRect() const { return frames().image; }
QRectF Button::titleRect() const { return frames().title; }
QString Button::displayedTitle() const { return frames().text; }
double Button::displayedTitlePointSize() const { return frames().font.pointSizeF(); }
void Button::layoutIfNeeded() { update(); }

QSize Button::sizeHint() const {
    const QSizeF image = currentImage().size();
    const QSizeF title = titleSize(titleFont_);
    // Room the title is inset by (a rounded button's 8 points a side) is room the title needs.
    const double titleWidth = title.width() + std::max(0.0, titleInsets_.left) + std::max(0.0, titleInsets_.right);
    const double titleHeight = title.height() + std::max(0.0, titleInsets_.top) + std::max(0.0, titleInsets_.bottom);
    QSizeF size(image.width() + titleWidth + contentInsets_.left + contentInsets_.right,
                std::max(image.height(), titleHeight) + contentInsets_.top + contentInsets_.bottom);
    if (layout() && layout()->count() > 0) size = size.expandedTo(layout()->sizeHint());
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

// Lets a layout squeeze the button below its size hint; frames() then shrinks or cuts what does
// not fit.
QSize Button::minimumSizeHint() const { return QSize(0, 0); }

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (!isEnabled()) painter.setOpacity(disabledOpacity());
    if (const Image background = currentBackgroundImage(); !background.isNull()) painter.drawImage(QRectF(rect()), background.rendered());
    const Layout laidOut = frames();
    if (const Image image = currentImage(); !image.isNull() && !laidOut.image.isEmpty()) {
        QImage picture = image.rendered(tintColor());
        if (highlighted_ && adjustsImageWhenHighlighted_) picture = darkened(picture);
        painter.save();
        // setOpacity replaces the earlier value instead of multiplying it, so this image is drawn
        // at half strength whatever disabledOpacity() gives; restore brings that value back for
        // the title.
        if (!isEnabled() && adjustsImageWhenDisabled_) painter.setOpacity(0.5);
        painter.drawImage(laidOut.image, picture);
        painter.restore();
    }
    if (!laidOut.text.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(laidOut.font);
        // Only the horizontal part of the alignment counts; the text is centred vertically in its
        // rectangle.
        painter.drawText(laidOut.title, static_cast<int>((titleAlignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), laidOut.text);
    }
}

void Button::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    boundsDidChange();
}

void Button::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Also comes when a parent is disabled or enabled, without a call to this button's setEnabled.
    if (event->type() == QEvent::EnabledChange) enabledDidChange();
    if (event->type() == QEvent::LayoutDirectionChange) {
        traitCollectionDidChange();
        update();
    }
}

bool Button::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) {
        traitCollectionDidChange();
        update();
        return true;
    }
    return QAbstractButton::event(event);
}

}  // namespace kuldar
