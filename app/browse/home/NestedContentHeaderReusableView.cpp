/*
 * Lays out a row's header in code, the title stretching on the left with the QR, refresh and close
 * buttons at the right, and turns clicks into calls on the page. A click runs from the button's
 * signal to a press method, which asks the delegate whether it answers that press and only then
 * passes it on. The cross is tinted again on a trait change and whenever the header is shown.
 */
#include "app/browse/home/NestedContentHeaderReusableView.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "app/ui/kit/views/NamedColorRole.h"

#include <QEvent>
#include <QHBoxLayout>

namespace kuldar {

namespace {

// In a header of 50 points this leaves 9 above and 9 below a button.
constexpr int buttonSide = 32;
constexpr int sideMargin = 10;

Button* imageButton(const QString& imageName, QWidget* parent) {
    auto* button = new Button(parent);
    button->setImage(ImageColor::bundledImageNamed(imageName));
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

}  // namespace

NestedContentHeaderReusableView::NestedContentHeaderReusableView(QWidget* parent) : ReusableCell(parent) {
    titleLabel_ = new QLabel(contentView());
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    NamedColorRole::follow(titleLabel_, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    closeButton_ = imageButton(QStringLiteral("close"), contentView());
    // A template image takes the button's tint, so it replaces the plain image set by imageButton
    // before tintCloseButton picks the colour.
    closeButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("close"))));
    tintCloseButton();
    refreshButton_ = new RefreshButton(contentView());
    refreshButton_->setFixedSize(buttonSide, buttonSide);
    refreshButton_->awakeFromNib();
    qrButton_ = imageButton(QStringLiteral("qrCode"), contentView());
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->addWidget(titleLabel_, 1);
    // Left to right: QR, refresh, close. A hidden button takes no room in the box layout, so the
    // title widens into its place. The casts give the list a single element type.
    for (QWidget* button : {static_cast<QWidget*>(qrButton_.data()), static_cast<QWidget*>(refreshButton_.data()),
                            static_cast<QWidget*>(closeButton_.data())})
        row->addWidget(button);
    connect(closeButton_, &QAbstractButton::clicked, this, &NestedContentHeaderReusableView::pressedClose);
    connect(refreshButton_, &QAbstractButton::clicked, this, &NestedContentHeaderReusableView::pressedRefresh);
    connect(qrButton_, &QAbstractButton::clicked, this, &NestedContentHeaderReusableView::pressedQRButton);
    // styleButton also sets the starting visibility. The close button does not go through it, so
    // it has no border and shows until showCloseButton(false) is called.
    styleButton(refreshButton_, true);
    styleButton(qrButton_, false);
    // Called from a constructor, this runs this class's own version, and it needs all three
    // buttons to exist.
    awakeFromNib();
}

Button* NestedContentHeaderReusableView::closeButton() const { return closeButton_; }

RefreshButton* NestedContentHeaderReusableView::refreshButton() const { return refreshButton_; }

Button* NestedContentHeaderReusableView::qrButton() const { return qrButton_; }

void NestedContentHeaderReusableView::styleButton(Button* button, bool visible) {
    ViewQuadrilateral::makeBordered(button, buttonBorderWidth);
    ViewLayer::of(button).setBorderColor(TrovColor::quevBlue());
    ViewQuadrilateral::makeRounded(button, buttonCornerRadius);
    button->setVisible(visible);
}

void NestedContentHeaderReusableView::awakeFromNib() {
    closeButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Hide Getting Started Panel"), QStringLiteral("Accessibility Label for Close button")));
    qrButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Find Content With QR Code"), QStringLiteral("Accessibility Label for QR button")));
    refreshButton_->setAccessibleName(
        Macros::trovString(QStringLiteral("Refresh Content"), QStringLiteral("Accessibility Label for refresh button")));
}

// The cross is drawn like the title: dark on the light band, light on the dark one.
void NestedContentHeaderReusableView::tintCloseButton() {
    // popupTitleColor may hold no colour; dark grey then stands in.
    closeButton_->setTintColor(TrovColor::popupTitleColor().value_or(TrovColor::quevDarkGray()));
}

bool NestedContentHeaderReusableView::event(QEvent* event) {
    // The pointer is null until the constructor has made the button and again once the button is
    // destroyed, so events that arrive at those times skip the tint. The event goes on to the base
    // class in either case.
    if (closeButton_ && (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show)) tintCloseButton();
    return ReusableCell::event(event);
}

void NestedContentHeaderReusableView::showCloseButton(bool show) { closeButton_->setVisible(show); }

void NestedContentHeaderReusableView::showRefreshButton(bool show) { refreshButton_->setVisible(show); }

void NestedContentHeaderReusableView::showQRButton(bool /*show*/) {}

// Does nothing without a delegate or when the delegate leaves implementsPressedClose at its
// default of false. The other two presses follow the same pattern.
void NestedContentHeaderReusableView::pressedClose() {
    NestedContentHeaderDelegate* page = delegate_.get();
    if (page && page->implementsPressedClose()) page->pressedClose();
}

void NestedContentHeaderReusableView::pressedQRButton() {
    NestedContentHeaderDelegate* page = delegate_.get();
    if (page && page->implementsPressedQR()) page->pressedQR();
}

void NestedContentHeaderReusableView::pressedRefresh() {
    NestedContentHeaderDelegate* page = delegate_.get();
    if (page && page->implementsPressedRefresh()) page->pressedRefresh();
}

}  // namespace kuldar
