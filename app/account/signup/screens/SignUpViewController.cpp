/*
 * Lays out three account cards and turns a tap on one into a segue, filling the destination with
 * what it needs. The constructor builds the cards through makeCard, the two adult handlers record
 * in isEducator_ which card was chosen, and go() starts the segue. prepareForSegue then reads that
 * flag through formAccountType and hands over the account type and the OAuth details, so the flag
 * has to be set before go() is called. Each appearance also asks the account manager for the
 * newsletter settings behind a loading indicator.
 */
#include "app/account/signup/screens/SignUpViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/SignUpAccountType.h"
#include "app/account/signup/screens/SignUpStyle.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/analytics/Analytics.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/ScrollView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {
constexpr double cardShadowOpacity = 0.2;
}  // namespace

SignUpViewController::SignUpViewController(QWidget* parent)
    : SignUpBaseViewController(parent), scrollView_(new ScrollView(this)), contentView_(new QWidget) {
    scrollView_->setWidgetResizable(true);
    // contentView_ was created without a parent; from here the scroll view owns it.
    scrollView_->setWidget(contentView_);
    // The gradient of the stack shows through the scrolling area.
    scrollView_->viewport()->setAutoFillBackground(false);
    // Setting a scroll area's widget switches that widget's background fill on, so this has to
    // follow setWidget.
    contentView_->setAutoFillBackground(false);
    scrollView_->setFrameShape(QFrame::NoFrame);
    ViewQuadrilateral::setBackgroundColor(scrollView_, QColor(Qt::transparent));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollView_);

    auto* column = new QVBoxLayout(contentView_);
    column->setContentsMargins(24, 0, 24, 120);
    column->setSpacing(16);
    auto* spacer = new QWidget(contentView_);
    setTitleSpacer(spacer);
    column->addWidget(spacer);
    column->addWidget(SignUpStyle::label(contentView_, localized(QStringLiteral("Create an Account")), TrovFont::boldTitleTrovFontOfSize(28), Qt::white));
    column->addWidget(SignUpStyle::label(contentView_, localized(QStringLiteral("What kind of account would you like to create?")),
                            TrovFont::regularTrovFontOfSize(17), Qt::white));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    // makeCard writes the new button into its last argument. All three calls have to come before
    // the connects below, which would otherwise get a null sender.
    learnerView_ = makeCard(localized(QStringLiteral("Learner")), localized(QStringLiteral("Program robots and work on activities.")),
                            learnerButton_);
    teacherView_ = makeCard(localized(QStringLiteral("Teacher")), localized(QStringLiteral("Create classes and assign activities.")),
                            teacherButton_);
    parentView_ = makeCard(localized(QStringLiteral("Parent/Guardian")), localized(QStringLiteral("Create and manage your children's accounts.")),
                           parentButton_);
    for (QWidget* card : {learnerView_, teacherView_, parentView_}) cards->addWidget(card);
    column->addLayout(cards);
    column->addStretch();
    connect(learnerButton_, &Button::clicked, this, &SignUpViewController::learnerTapped);
    connect(teacherButton_, &Button::clicked, this, &SignUpViewController::educatorTapped);
    connect(parentButton_, &Button::clicked, this, &SignUpViewController::parentTapped);
    navigationItem()->setLeftItems({BarButtonItem::text(localized(QStringLiteral("Cancel")), [this] { dismissTapped(); },
                                                        BarButtonItem::Style::Plain, this)});
}

// Defaulted here because urlOpener_ is a unique_ptr to a type the header only forward-declares;
// destroying it needs the full definition included above.
SignUpViewController::~SignUpViewController() = default;

// Builds one white card under contentView_ and returns it, with its button handed back through the
// reference. The caller still has to add the card to a layout and connect the button.
QWidget* SignUpViewController::makeCard(const QString& title, const QString& text, SolidButton*& button) {
    auto* card = new QWidget(contentView_);
    ViewQuadrilateral::setBackgroundColor(card, QColor(Qt::white));
    ViewQuadrilateral::makeRounded(card, 9);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 20, 16, 20);
    column->setSpacing(12);
    column->addWidget(SignUpStyle::label(card, title, TrovFont::boldTitleTrovFontOfSize(20), TrovColor::quevBlack()));
    // The text takes the spare height, so the Select buttons line up at the bottom of the row even
    // when one text wraps to more lines.
    column->addWidget(SignUpStyle::label(card, text, TrovFont::regularTrovFontOfSize(15), TrovColor::quevDarkGray()), 1);
    button = SignUpStyle::button(card, localized(QStringLiteral("Select")), QColor(TrovColor::quevBlue()), QColor(Qt::white));
    column->addWidget(button);
    return card;
}

// Uses the manager given to setAccounts, else the shared one. The pointer is not owned, so a
// manager that was set must outlive this screen.
AccountManager& SignUpViewController::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

std::optional<QString> SignUpViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::chooseType); }

void SignUpViewController::viewDidLoad() {
    SignUpBaseViewController::viewDidLoad();
    if (navigationController()) navigationController()->setNavigationBarHidden(false, true);
    urlOpener_ = addLegalFooterToView(*this, *this);
}

void SignUpViewController::viewWillAppear(bool animated) {
    SignUpBaseViewController::viewWillAppear(animated);
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // With this as the context, the continuation is dropped if the screen is destroyed before the
    // settings arrive.
    accounts().getAutoCheckNewsletterSettings().then(this, [this] { stopActivity(*this); });
    scrollView_->setContentOffset(QPointF(0, 0), true);
}

// The buttons are pills and the cards stand out with a light shadow, at every size.
void SignUpViewController::resizeEvent(QResizeEvent* event) {
    SignUpBaseViewController::resizeEvent(event);
    for (SolidButton* button : {learnerButton_, teacherButton_, parentButton_}) SignUpStyle::roundButton(button);
    for (QWidget* card : {learnerView_, teacherView_, parentView_}) ViewQuadrilateral::addDropShadow(card, cardShadowOpacity);
}

// The signal goes out before the segue runs, so listeners hear of the choice before the next
// screen is prepared.
void SignUpViewController::go(const QString& segue) {
    emit performedSegue(segue);
    performSegue(segue);
}

// Leaves isEducator_ as it is, because only the createAccount segue reads it.
void SignUpViewController::learnerTapped() { go(learnerBirthdateSegue); }

void SignUpViewController::educatorTapped() {
    isEducator_ = true;
    go(createAccountSegue);
}

void SignUpViewController::parentTapped() {
    // Cleared explicitly, since a teacher choice may remain from before the user came back to this
    // screen.
    isEducator_ = false;
    go(createAccountSegue);
}

void SignUpViewController::dismissTapped() { dismiss(true); }

// isEducator_ picks the pair and the presence of OAuth details picks the member: a parent without
// them gets SignUpAccountTypeParent, a teacher with them SignUpAccountTypeEducatorOAuth.
unsigned SignUpViewController::formAccountType() const {
    if (isEducator_) return oAuthUserInfo() ? SignUpAccountTypeEducatorOAuth : SignUpAccountTypeEducator;
    return oAuthUserInfo() ? SignUpAccountTypeParentOAuth : SignUpAccountTypeParent;
}

void SignUpViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    SignUpBaseViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == createAccountSegue) {
        if (auto* form = qobject_cast<SignUpTableViewController*>(segue.destination())) {
            form->setOAuthUserInfo(oAuthUserInfo());
            form->setAccountType(SignUpAccountType(formAccountType()));
        }
    } else if (segue.identifier() == learnerBirthdateSegue) {
        // The base class is enough for this cast, as only the OAuth details travel to the age
        // gate; the learner's account type is settled there.
        if (auto* gate = qobject_cast<SignUpBaseViewController*>(segue.destination())) gate->setOAuthUserInfo(oAuthUserInfo());
    }
}

}  // namespace kuldar
