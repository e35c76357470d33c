/*
 * Draws a section bar's button and restyles it when its selection changes or, while it is
 * selected, when the interface traits change. Both paths run updateAppearance, which sets the
 * icon, deletes the old highlight views and, for a selected button, builds new ones behind the
 * icon and title. GeometryFollower keeps those views fitted to the button.
 */
#include "app/ui/kit/bars/NavButton.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/GeometryFollower.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>

namespace kuldar {

namespace {

constexpr EdgeInsets buttonInsets{10, 5, 10, 5};

double titlePointSize(NavButtonLevel level) {
    if (level == NavButtonLevel::mainNav) return 12;
    return Macros::isIpad() ? 17 : 14;
}

// A plain view behind the button's content that never takes the pointer.
QWidget* makeHighlightView(QWidget* button, std::optional<QColor> color) {
    auto* view = new QWidget(button);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewQuadrilateral::setBackgroundColor(view, color.value_or(Qt::transparent));
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    view->show();
    return view;
}

}  // namespace

NavButton::NavButton(const NavButtonInfo& info, QWidget* parent)
    : VerticalButton(info.name, info.unselectedImageName, buttonInsets, defaultFontSize, parent), info_(info) {
    // Icon and title share the column equally; the title stays on one line.
    if (auto* column = containerView() ? qobject_cast<QBoxLayout*>(containerView()->layout()) : nullptr)
        for (int index = 0; index < column->count(); ++index) column->setStretch(index, 1);
    if (QLabel* title = label()) {
        title->setWordWrap(false);
        const bool tabletSub = info.navButtonLevel == NavButtonLevel::subNav && Macros::isIpad();
        title->setAlignment(tabletSub ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter);
        title->setFont(TrovFont::boldTitleTrovFontOfSize(titlePointSize(info.navButtonLevel)));
    }
    setAccessibleName(info.name.value_or(QString()));
    // Gives the new button its unselected look. During construction this runs NavButton's own
    // version, even for a subclass that overrides it.
    setSelected(false);
}

void NavButton::setSelected(bool selected) {
    // The base records the state first, because updateAppearance reads it back through
    // isSelected().
    VerticalButton::setSelected(selected);
    updateAppearance();
}

void NavButton::updateAppearance() {
    updateIcon();
    // Done before the selection check, so a deselected button keeps no highlight and a reselected
    // one gets no second.
    removeHighlights();
    if (!isSelected()) {
        setLabelColor(Qt::white);
        return;
    }
    addBackgroundHighlight();
    if (Macros::isIpad() && info_.navButtonLevel == NavButtonLevel::mainNav) addWhiteBarHighlight();
    const std::optional<TrovColor> title = TrovColor::menuBottomLeftTitleColor();
    setLabelColor(title ? title->toQColor() : QColor(Qt::white));
    // Behind everything, the strip included.
    backgroundHighlight_->lower();
}

// Without an image name, or when the image cannot be found, the icon stays as it was.
void NavButton::updateIcon() {
    const std::optional<QString>& name = isSelected() ? info_.selectedImageName : info_.unselectedImageName;
    if (!name) return;
    const Image image = ImageColor::bundledImageNamed(*name);
    if (image.isNull()) return;
    if (isSelected()) applySelectedImage(image);
    else if (icon()) icon()->setImage(image);
}

void NavButton::applySelectedImage(const Image& image) {
    if (image.isNull()) return;
    if (ImageView* view = icon()) {
        ViewTint::set(view, ViewTraits::isDark(this) ? QColor(Qt::black) : QColor(Qt::white));
        view->setImage(ImageColor::templateImage(image));
    }
}

void NavButton::removeHighlights() {
    // Each QPointer becomes null when its widget is deleted, so the accessors then return null,
    // and calling this with no highlight does nothing.
    delete backgroundHighlight_;
    delete whiteBarHighlight_;
}

void NavButton::addBackgroundHighlight() {
    const bool tablet = Macros::isIpad();
    // A tablet sub-bar button gets half its height, which makes a full half-circle end: 40 high
    // gives 20. Other buttons use the fixed radius of 19.
    cornerRadius_ = tablet && info_.navButtonLevel == NavButtonLevel::subNav ? height() / 2.0 : highlightRadius;
    backgroundHighlight_ = makeHighlightView(this, info_.highlightColor);
    // Off a tablet, a button 100 by 60 gets a highlight 100 wide and 53 high, starting 7 from the
    // top. On a tablet it is 95 wide and full height, at x 0 from left to right and at x 5 from
    // right to left, so the gap stays on the trailing side. The lower bound of 0 keeps a very
    // narrow button from giving a negative width.
    GeometryFollower::follow(backgroundHighlight_, {this}, [this, tablet] {
        if (!tablet) return QRect(0, highlightTopGap, width(), height() - highlightTopGap);
        const int width = std::max(0, this->width() - tabletHighlightTrailingGap);
        return QRect(isLeftToRight() ? 0 : tabletHighlightTrailingGap, 0, width, height());
    });
    ViewLayer& layer = ViewLayer::of(backgroundHighlight_);
    layer.setCornerRadius(cornerRadius_);
    layer.setMaskedCorners(highlightCorners());
    roundCorners();
}

void NavButton::addWhiteBarHighlight() {
    whiteBarHighlight_ = makeHighlightView(this, TrovColor::quevMainNavHighlightWhite());
    GeometryFollower::follow(whiteBarHighlight_, {this}, [this] {
        return QRect(isLeftToRight() ? 0 : width() - whiteBarWidth, 0, whiteBarWidth, height());
    });
    whiteBarHighlight_->lower();
}

void NavButton::roundCorners() {
    // This method is public and may be called on an unselected button, which has no highlight to
    // round.
    if (!backgroundHighlight_) return;
    ViewLayer& layer = ViewLayer::of(backgroundHighlight_);
    layer.setCornerRadius(cornerRadius_);
    layer.setMaskedCorners(highlightCorners());
    layer.setMasksToBounds(true);
}

int NavButton::highlightCorners() const {
    // The corner names are fixed to left and right and do not mirror, so the trailing pair is
    // picked by hand: the right corners from left to right, the left ones otherwise.
    if (!Macros::isIpad()) return ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;
    return isLeftToRight() ? ViewLayer::MaxXMinYCorner | ViewLayer::MaxXMaxYCorner
                           : ViewLayer::MinXMinYCorner | ViewLayer::MinXMaxYCorner;
}

bool NavButton::isLeftToRight() const { return ViewTraits::of(this).layoutDirection == Qt::LeftToRight; }

void NavButton::setLabelColor(const QColor& color) {
    QLabel* title = label();
    if (!title) return;
    // Changing a copy of the label's own palette leaves its other colours alone; WindowText is the
    // role a QLabel draws its text with.
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, color);
    title->setPalette(palette);
}

void NavButton::traitCollectionDidChange() {
    VerticalButton::traitCollectionDidChange();
    // An unselected button has a white title and an untinted image in either style, so it needs no
    // restyling.
    if (isSelected()) updateAppearance();
}

}  // namespace kuldar
