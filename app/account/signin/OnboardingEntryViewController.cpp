/*
 * Supplies the common frame of the entry screens: a scroll view holding one column, with the legal
 * footer's room beneath. The constructor builds only this frame; a subclass fills column() through
 * makeTopRow, makeCard and makePillButton, then sets up the footer and the top buttons as it
 * loads. Cards and pills come out plain and get their corners and shadows from styleCards, which
 * subclasses call again on each resize. The maker's icon leads through the "No User Data" popup to
 * the main screens.
 */
#include "app/account/signin/OnboardingEntryViewController.h"

#include "app/platform/StringTable.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ScrollView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"
#include "app/ui/popups/services/NoUserDataPopupService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kuldar {

namespace {
// Room under the column for the legal footer and the maker's icon.
constexpr int footerRoom = 96;
}  // namespace

OnboardingEntryViewController::OnboardingEntryViewController(QWidget* parent)
    : AppViewController(parent), scrollView_(new ScrollView(this)), scrollContent_(new QWidget), column_(new QWidget(scrollContent_)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The ground takes the navigation bar's colour, so bar and screen read as one surface. It is
    // read once, at construction.
    palette.setColor(QPalette::Window, colorForNavigationBar(*this).toQColor());
    setPalette(palette);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(scrollView_);
    scrollView_->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width; otherwise it would keep its own size and the
    // cards could not spread or close up with the window.
    scrollView_->setWidgetResizable(true);
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollContent_->setObjectName(QStringLiteral("scrollContentView"));
    scrollContent_->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(scrollContent_);
    // The bottom margin keeps the column clear of the footer, which subclasses place on this same
    // content widget.
    contentLayout->setContentsMargins(24, 16, 24, footerRoom);
    contentLayout->addWidget(column_);
    // The content was made without a parent, and the scroll view takes ownership of it here. Its
    // layout has to be in place by now for the content to be sized by it.
    scrollView_->setWidget(scrollContent_);
}

// Defined here, where AttributedLabelUrlOpener is a complete type: the header only declares it,
// and unique_ptr could not delete it there.
OnboardingEntryViewController::~OnboardingEntryViewController() = default;

// Clicks that no control takes come up to the screen: like a tap beside the keyboard, they end
// the editing.
void OnboardingEntryViewController::mousePressEvent(QMouseEvent* event) {
    dismissKeyboard();
    AppViewController::mousePressEvent(event);
}

void OnboardingEntryViewController::dismissKeyboard() {
    QWidget* focused = QApplication::focusWidget();
    // Focus held outside this screen, such as in a popup window, is left alone.
    if (focused && isAncestorOf(focused)) focused->clearFocus();
}

void OnboardingEntryViewController::setUpFooterAndNoUserData(QWidget* host) {
    if (host) urlOpener_ = addLegalFooterToView(*this, *host, [this] { didTapAtKuldarIcon(); });
    // This screen is the parent and so deletes the service; each call makes a new one, so call
    // this once per load.
    noUserDataPopup_ = new NoUserDataPopupService(this);
}

// The mode once on, the user goes on to the main screens without signing in.
void OnboardingEntryViewController::didTapAtKuldarIcon() {
    // Until setUpFooterAndNoUserData has run there is no service, and a tap does nothing.
    if (!noUserDataPopup_) return;
    noUserDataPopup_->show();
    // Holds the screen weakly, so a completion that arrives after it is gone opens nothing.
    noUserDataPopup_->setCompletion([self = QPointer<OnboardingEntryViewController>(this)] {
        if (self) startMainStoryboard(*self);
    });
}

void OnboardingEntryViewController::setUpHelpAndActivityCode(Button* help, Button* activityCode) {
    if (help) help->setContentHorizontalAlignment(Button::ContentHorizontalAlignment::Trailing);
    if (activityCode) setupActivityCodeButton(*this, *activityCode);
}

void OnboardingEntryViewController::showHelp(const QString& text) {
    // The title is localized here, but the text must come in already localized. When the factory
    // gives no popup, nothing is shown.
    if (PopupViewControllerAnimation* popup = PopupFactory::onboardingHelpPopupWithTitle(localized(helpTitle), text))
        popup->showFromWindowAnimated(true);
}

void OnboardingEntryViewController::scrollToTop() {
    if (scrollView_) scrollView_->setContentOffset(QPointF(0, 0), true);
}

void OnboardingEntryViewController::styleCards(const QList<QWidget*>& cards, const QList<Button*>& buttons) {
    for (QWidget* card : cards) {
        if (!card) continue;
        ViewQuadrilateral::makeRounded(card, cardCornerRadius);
        ViewQuadrilateral::addDropShadow(card, cardShadowOpacity);
    }
    for (Button* button : buttons) {
        if (!button) continue;
        // Pending layout is settled before the rounding; unlike a card, a button is given no
        // radius.
        button->layoutIfNeeded();
        ViewQuadrilateral::makeRounded(button);
    }
}

// Both arguments are outputs: whatever they pointed to is overwritten, and the row owns the new
// buttons. Call this before connecting their signals, and add the returned row to the column's
// layout.
QWidget* OnboardingEntryViewController::makeTopRow(Button*& help, Button*& activityCode) {
    auto* row = new QWidget(column_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    activityCode = new Button(row);
    activityCode->setObjectName(QStringLiteral("activityCodeButton"));
    activityCode->setTitle(localized(QStringLiteral("Activity Code")));
    // The bundle's picture is blue, as it is on white elsewhere; on this coloured ground it takes
    // the title's white, or it all but disappears.
    activityCode->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("activityCode"))));
    activityCode->setTintColor(QColor(Qt::white));
    activityCode->setTitleColor(QColor(Qt::white));
    activityCode->setTitleFont(TrovFont::boldTitleTrovFontOfSize(15));
    activityCode->setFixedSize(200, 36);
    help = new Button(row);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setTitle(localized(QStringLiteral("Help")));
    help->setTitleColor(QColor(Qt::white));
    help->setTitleFont(TrovFont::boldTitleTrovFontOfSize(15));
    help->setFixedSize(120, 36);
    layout->addWidget(activityCode);
    // Pushes the two buttons to opposite ends of the row.
    layout->addStretch();
    layout->addWidget(help);
    return row;
}

// The parent owns the card. Its width is left to the caller.
QWidget* OnboardingEntryViewController::makeCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    ViewQuadrilateral::setBackgroundColor(card, QColor(Qt::white));
    return card;
}

Button* OnboardingEntryViewController::makePillButton(const QString& title, const QColor& fill, QWidget* parent) {
    auto* button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(QColor(Qt::white));
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    // Translated titles can be long and a card narrow: at 200 wide with margins of 24 on each
    // side, the button has 152 left, so the font shrinks to fit.
    button->setAdjustsFontSizeToFitWidth(true);
    ViewQuadrilateral::setBackgroundColor(button, fill);
    button->setFixedHeight(44);
    return button;
}

}  // namespace kuldar
