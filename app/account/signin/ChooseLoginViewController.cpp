/*
 * Puts up the cards from which a user enters as a guest, a student, a teacher or through the home
 * sign-in, and follows the choice. Loading builds one path's cards, then decides once whether to
 * go on to the main screens unasked. The two ways to the main screens run through
 * performMainSegue, which makes its own segue and starts the main storyboard; the other choices go
 * by performSegue. prepareForSegue gives a login screen its type or signs the guest in. Cards and
 * buttons of the path not built stay null, and the layout code allows for that.
 */
#include "app/account/signin/ChooseLoginViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/signin/AccountLoginViewController.h"
#include "app/account/signin/ChooseLoginPassthrough.h"
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"

#include "link/platform/MainQueue.h"

#include <QHBoxLayout>
#include <QList>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {
constexpr int cardSpacing = 28;
constexpr int cardWidest = 260;
constexpr int cardNarrowest = 200;
constexpr int screenMargins = 2 * 24;

// A card: its heading, a line about it and its button.
QWidget* choiceCard(QWidget* card, const QString& heading, const QString& text, QWidget* button) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);
    auto* title = new Label(heading, card);
    title->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    title->setAlignment(Qt::AlignCenter);
    auto* body = new Label(text, card);
    body->setFont(TrovFont::regularTrovFontOfSize(15));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(body);
    // The stretch takes up spare height above the button, so the buttons of neighbouring cards
    // line up at the bottom even when their texts wrap to different numbers of lines.
    layout->addStretch();
    layout->addWidget(button);
    // Only a starting width: viewDidLayoutSubviews sets it anew from the screen's width.
    card->setFixedWidth(cardWidest);
    card->setMinimumHeight(220);
    return card;
}
}  // namespace

ChooseLoginViewController::ChooseLoginViewController(QWidget* parent) : OnboardingEntryViewController(parent) {
    setObjectName(QStringLiteral("ChooseLoginViewController"));
    // The handler is empty because this screen takes nothing over from the one that unwinds to it.
    addUnwindAction(unwindAction, [](Segue&) {});
}

// A manager given through setAccounts is kept by address and not owned, so it must outlive this
// screen.
AccountManager& ChooseLoginViewController::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

// The name is stored as given even when it selects no path, so presentationTypeName() and
// presentationType() need not agree. No name clears the stored name but keeps the type. A change
// after loading does not rebuild the cards.
void ChooseLoginViewController::setPresentationTypeName(const std::optional<QString>& name) {
    presentationTypeName_ = name;
    if (!name) return;
    if (const std::optional<ChooseLoginPresentationType> type = ChooseLoginPresentationTypes::fromName(*name)) presentationType_ = *type;
}

// The order matters: buildCards fills help_ and activityCode_, which setUpHelpAndActivityCode then
// dresses, and the closing layout pass needs the cards in place.
void ChooseLoginViewController::viewDidLoad() {
    OnboardingEntryViewController::viewDidLoad();
    buildCards();
    setUpFooterAndNoUserData(scrollContentView());
    passOnIfDue();
    // Cleared only after passOnIfDue has read it: the landing page's permission counts for one
    // load.
    usingPassthrough_ = false;
    setUpHelpAndActivityCode(help_, activityCode_);
    viewDidLayoutSubviews();
}

// The school path's cards, or the home path's (also those of a scene without a path).
void ChooseLoginViewController::buildCards() {
    auto* layout = new QVBoxLayout(column());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addWidget(makeTopRow(help_, activityCode_));
    layout->addSpacing(40);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(cardSpacing);
    cards->addStretch();
    const QColor blue = TrovColor::quevBlue().toQColor();
    // Both paths have the quick-start card, so it is made ahead of the branch, yet it joins the
    // row last and stands after the path's own cards.
    quickStartView_ = makeCard(column());
    quickStart_ = makePillButton(localized(QStringLiteral("Quick Start")), TrovColor::quevStudentMint().toQColor(), quickStartView_);
    connect(quickStart_, &Button::clicked, this, &ChooseLoginViewController::pressedQuickStart);
    if (presentationType_ == ChooseLoginPresentationType::School) {
        studentsView_ = makeCard(column());
        students_ = makePillButton(localized(QStringLiteral("Students")), TrovColor::quevStudentPink().toQColor(), studentsView_);
        teachersView_ = makeCard(column());
        teachers_ = makePillButton(localized(QStringLiteral("Teachers")), blue, teachersView_);
        cards->addWidget(choiceCard(studentsView_, localized(QStringLiteral("Students")),
                                    localized(QStringLiteral("Sign in with a class code or a school account.")), students_));
        cards->addWidget(choiceCard(teachersView_, localized(QStringLiteral("Teachers")),
                                    localized(QStringLiteral("Sign in or create a teacher account.")), teachers_));
        connect(students_, &Button::clicked, this, &ChooseLoginViewController::pressedStudents);
        connect(teachers_, &Button::clicked, this, &ChooseLoginViewController::tappedAtTeacherButton);
    } else {
        loginContainerView_ = makeCard(column());
        signIn_ = makePillButton(localized(QStringLiteral("Sign In")), blue, loginContainerView_);
        cards->addWidget(choiceCard(loginContainerView_, localized(QStringLiteral("Sign In")),
                                    localized(QStringLiteral("Sign in or create an account.")), signIn_));
        connect(signIn_, &Button::clicked, this, &ChooseLoginViewController::pressedSignIn);
    }
    cards->addWidget(choiceCard(quickStartView_, localized(QStringLiteral("Quick Start")),
                                localized(QStringLiteral("Explore without signing in.")), quickStart_));
    // Together with the stretch put in before the first card, this keeps the row centred when the
    // window is wider than the cards need.
    cards->addStretch();
    layout->addLayout(cards);
    layout->addStretch();
    connect(help_, &Button::clicked, this, &ChooseLoginViewController::pressedHelp);
    connect(activityCode_, &Button::clicked, this, &ChooseLoginViewController::pressedActivityCode);
}

// The choice is still being put on its stack as it loads: the main screens go on top of it on the
// next turn, with the choice beneath them as the way back.
void ChooseLoginViewController::passOnIfDue() {
    const AccountManager& accounts = this->accounts();
    // The fields are filled by position and all are bool, so the compiler would not notice two of
    // them swapped: keep this order in step with the struct. For a guest from the landing page who
    // left from the main screens it reads {true, false, true, true, false}, and passesOn() gives
    // true.
    const ChooseLoginPassthrough rule{usingPassthrough_, accounts.isLoggedIn(), accounts.isLoggedInAsGuest(),
                                      UserDefaults::standard().boolValue(wasPastLandingScreensKey),
                                      UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode)};
    if (!rule.passesOn()) return;
    // The decision is already made here, so a later change to the stored flag cannot alter it. The
    // weak pointer drops the task if the screen is destroyed before its turn comes.
    MainQueue::shared().post([self = QPointer<ChooseLoginViewController>(this)] {
        if (self) self->performMainSegue(directMainSegue);
    });
}

// The segue is made without a destination, so in prepareForSegue both casts give null and only the
// identifier counts: guestMain signs the guest in, directMain leaves the current sign-in alone.
void ChooseLoginViewController::performMainSegue(const QString& identifier) {
    Segue segue(identifier, SegueKind::Custom, this, nullptr);
    // Preparing comes before the main screens start, so that they open with the guest already
    // signed in.
    prepareForSegue(segue, QVariant::fromValue<QObject*>(this));
    emit performedSegue(identifier);
    startMainStoryboard(*this);
}

void ChooseLoginViewController::viewWillAppear(bool animated) {
    OnboardingEntryViewController::viewWillAppear(animated);
    hideNavigationControllerBackground(*this);
    scrollToTop();
}

void ChooseLoginViewController::viewDidAppear(bool animated) {
    OnboardingEntryViewController::viewDidAppear(animated);
    // A guest who comes back to this screen and quits here is thus given the choice at the next
    // start, not sent on. passOnIfDue reads the flag while loading, before this clears it.
    UserDefaults::standard().setBool(wasPastLandingScreensKey, false);
}

// A resize may come before the cards exist; the layout pass then finds none and changes nothing.
void ChooseLoginViewController::resizeEvent(QResizeEvent* event) {
    OnboardingEntryViewController::resizeEvent(event);
    viewDidLayoutSubviews();
}

// Three cards at their widest do not fit the narrowest window (the main window's minimum, or one
// narrowed beside the simulated robots), so they share what there is rather than run off the side.
int ChooseLoginViewController::cardWidthFor(int screenWidth, int cardCount) {
    // No cards means nothing to share, and the early return also keeps the division below from
    // dividing by zero.
    if (cardCount <= 0) return cardWidest;
    // Margins and the gaps between cards come off first. Three cards on a screen 800 wide get (800
    // - 48 - 56) / 3 = 232 each. From 884 up they reach the full 260, and below 704 they stay at
    // 200.
    const int share = (screenWidth - screenMargins - cardSpacing * (cardCount - 1)) / cardCount;
    return std::clamp(share, cardNarrowest, cardWidest);
}

// The sign-in card keeps square corners: it only casts the shadow.
void ChooseLoginViewController::viewDidLayoutSubviews() {
    const QList<QWidget*> shown = cardViews();
    const int cardWidth = cardWidthFor(width(), int(shown.size()));
    for (QWidget* card : shown) card->setFixedWidth(cardWidth);
    // The sign-in card is left out of the first list, but its button is in the second and is
    // rounded like the others. Null entries from the path not built are skipped by styleCards.
    styleCards({quickStartView_, studentsView_, teachersView_}, {quickStart_, students_, teachers_, signIn_});
    if (loginContainerView_) ViewQuadrilateral::addDropShadow(loginContainerView_, cardShadowOpacity);
}

QList<QWidget*> ChooseLoginViewController::cardViews() const {
    QList<QWidget*> cards;
    // Follows the row's order from left to right; two cards come out for the home path and three
    // for the school path.
    for (QWidget* card : {studentsView_, teachersView_, loginContainerView_, quickStartView_})
        if (card) cards.append(card);
    return cards;
}

// Signing in as a guest is not done here but in prepareForSegue, on the way through
// performMainSegue.
void ChooseLoginViewController::pressedQuickStart() { performMainSegue(guestMainSegue); }

void ChooseLoginViewController::pressedStudents() { performSegue(studentLoginSegue); }

void ChooseLoginViewController::tappedAtTeacherButton() {
    // Either segue is handled alike later on, since prepareForSegue tells login screens apart by
    // the destination's class and not by the identifier.
    performSegue(Macros::isMacCatalyst() ? macTeacherLoginSegue : teacherLoginSegue);
}

void ChooseLoginViewController::pressedSignIn() { performSegue(homeLoginSegue); }

void ChooseLoginViewController::pressedHelp() {
    if (presentationType_ == ChooseLoginPresentationType::School) showHelp(localized(schoolHelpText));
    else if (presentationType_ == ChooseLoginPresentationType::Home) showHelp(localized(homeHelpText));
}

void ChooseLoginViewController::pressedActivityCode() { showPopupActivityCode(*this); }

void ChooseLoginViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    OnboardingEntryViewController::prepareForSegue(segue, sender);
    // The cast gives null for another class and for a segue without a destination, so the main
    // segues fall through to the identifier check at the end.
    if (auto* signIn = qobject_cast<AccountLoginViewController*>(segue.destination())) {
        signIn->setLoginType(NavSectionLoginType::Default);
    } else if (auto* container = qobject_cast<StandaloneEmbeddedLoginContainerViewController*>(segue.destination())) {
        container->setLoginType(NavSectionLoginType::Teacher);
    } else if (segue.identifier() == guestMainSegue) {
        signInAsGuest();
    }
}

// Whoever was signed in goes first; their stored content stays.
void ChooseLoginViewController::signInAsGuest() {
    (void)accounts().logoutAndClearContent(false);
    // Runs after the logout, which would otherwise end the guest's own session.
    accounts().loginAsGuest();
    // Whatever is not the school path, an unspecified one included, is reported as home.
    const std::optional<QString> from = presentationType_ == ChooseLoginPresentationType::School ? Analytics::word(&PropertyValue::classroom)
                                                                                                 : Analytics::word(&PropertyValue::home);
    // A word that is not available becomes an empty string, so the event is still sent. From the
    // school path it carries the classroom word as its origin and the guest word as its type.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signInTapped),
                                                  {{Analytics::word(&PropertyKey::from).value_or(QString()), from.value_or(QString())},
                                                   {Analytics::word(&PropertyKey::type).value_or(QString()),
                                                    Analytics::word(&PropertyValue::guest).value_or(QString())}});
}

}  // namespace kuldar
