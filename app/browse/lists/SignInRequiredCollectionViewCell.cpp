/*
 * Builds the sign-in card in code and registers that builder as the cell's layout. The builder
 * creates the widgets, hands the button, the icon's disc and the card to the cell through
 * setOutlets, and then wakes the cell. From then on the cell works through those three pointers:
 * layout rounds them and adds the shadow, style changes and showing renew the card's colours, and
 * a press goes on to the delegate.
 */
#include "app/browse/lists/SignInRequiredCollectionViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace kuldar {

namespace {

constexpr int iconSide = 72;

// The cell is created without a parent and returned as the one top-level object, so whoever
// receives the list has to take it over. The widgets below it belong to its content view or to the
// card and go with it.
QList<QObject*> signInRequiredCell(QObject*) {
    auto* cell = new SignInRequiredCollectionViewCell;
    auto* card = new QWidget(cell->contentView());
    card->setObjectName(QStringLiteral("background"));
    auto* outer = new QVBoxLayout(cell->contentView());
    outer->setContentsMargins(24, 16, 24, 24);
    outer->addWidget(card, 0, Qt::AlignCenter);
    card->setFixedSize(360, 260);

    auto* disc = new QWidget(card);
    disc->setObjectName(QStringLiteral("iconBackground"));
    disc->setFixedSize(iconSide, iconSide);
    auto* icon = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("signInRequired")), disc);
    icon->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    // The icon sits 16 in from each edge of its disc: 72 - 32 leaves a square of 40, centred
    // without a layout.
    icon->setGeometry(16, 16, iconSide - 32, iconSide - 32);
    auto* message = new QLabel(Macros::trovString(QStringLiteral("Sign in to see this content.")), card);
    // applyColours finds the label by this name, so the two strings must stay the same; under
    // another name the text would keep its default colour.
    message->setObjectName(QStringLiteral("messageLabel"));
    message->setFont(TrovFont::regularTrovFontOfSize(16));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    auto* button = new SolidButton(card);
    button->setObjectName(QStringLiteral("signInButton"));
    button->setTitle(Macros::trovString(QStringLiteral("Sign In")));
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(16));
    button->setTitleColor(QColor(Qt::white));
    button->setFillColor(QColor(TrovColor::quevBlue()));
    button->setFixedSize(180, 44);
    QObject::connect(button, &SolidButton::clicked, cell, &SignInRequiredCollectionViewCell::signInButtonPressed);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(16);
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addWidget(message);
    column->addWidget(button, 0, Qt::AlignHCenter);
    // Comes after the label is made and named, because setOutlets colours the card at once and
    // looks the label up then.
    cell->setOutlets(button, disc, card);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void SignInRequiredCollectionViewCell::registerNib() {
    Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), signInRequiredCell);
}

SignInRequiredCollectionViewCell::SignInRequiredCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
}

// The disc gets its colour here once, and applyColours leaves it alone, so it looks the same in
// light and dark style. The card and its text do depend on the style.
void SignInRequiredCollectionViewCell::setOutlets(SolidButton* signIn, QWidget* iconBackground, QWidget* background) {
    signInButton_ = signIn;
    iconBackground_ = iconBackground;
    background_ = background;
    if (iconBackground_) ViewQuadrilateral::setBackgroundColor(iconBackground_, QColor(TrovColor::quevStudentLightBlue()));
    applyColours();
}

void SignInRequiredCollectionViewCell::signInButtonPressed() {
    // The delegate is held weakly; once it is gone, or before one is set, a press does nothing.
    if (GoToSignInDelegate* delegate = goToSignInDelegate_.get()) delegate->goToSignInScreen();
}

// Runs at layout so that the rounding follows the current sizes. Each pointer is tested because a
// cell made directly by its constructor has no outlets.
void SignInRequiredCollectionViewCell::layoutSubviews() {
    if (signInButton_) ViewQuadrilateral::makeRounded(signInButton_);
    if (iconBackground_) ViewQuadrilateral::makeRounded(iconBackground_);
    if (background_) {
        ViewQuadrilateral::makeRounded(background_, ViewQuadrilateral::defaultCornerRadius * 2);
        ViewQuadrilateral::addDropShadow(background_, shadowOpacity);
    }
}

bool SignInRequiredCollectionViewCell::event(QEvent* event) {
    // Showing counts as well as a style change, so a cell built earlier takes on the style in
    // force when it appears. The event still goes to the base class afterwards.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyColours();
    return CollectionViewCell::event(event);
}

void SignInRequiredCollectionViewCell::applyColours() {
    const bool dark = ViewTraits::isDark(this);
    if (background_) {
        const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
        // If the colour table has no entry for this style, the card falls back to plain black or
        // white, which still contrasts with the text colour chosen below.
        ViewQuadrilateral::setBackgroundColor(background_, ColorTable::shared()
                                                               .color(QStringLiteral("cardViewBackgroundColor"), style)
                                                               .value_or(dark ? QColor(Qt::black) : QColor(Qt::white)));
        if (auto* message = background_->findChild<QLabel*>(QStringLiteral("messageLabel"))) {
            QPalette palette = message->palette();
            palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray()));
            message->setPalette(palette);
        }
    }
}

}  // namespace kuldar
