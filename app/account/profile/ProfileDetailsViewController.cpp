/*
 * Shows the user's name, email and account buttons above the list of announcements, and carries
 * out what the buttons ask. The constructor builds the widgets; viewDidLoad() then fills in the
 * texts, creates the data source, which starts the first load, and subscribes to changes of login.
 * The data source reports back through the delegate methods, which keep the loading flag, the
 * spinner, the badge and the list in step. A login change refreshes the rows and loads again.
 * Callbacks that may come late hold a QPointer, as the screen can close before they run.
 */
#include "app/account/profile/ProfileDetailsViewController.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/account/profile/ProfileDataSource.h"
#include "app/account/profile/ProfileDetailsDelegate.h"
#include "app/account/profile/ProfileRows.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/messages/MessageManager.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "link/platform/MainQueue.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>

namespace kuldar {

namespace {

constexpr int margin = 20;
constexpr int iconButtonSize = 40;
constexpr int pillHeight = 36;
// Used as the badge's height and also its least width, so a one-digit count never makes it
// narrower than it is high.
constexpr int badgeHeight = 24;

QString text(const char* english, const char* comment) {
    return Macros::trovString(QString::fromUtf8(english), QString::fromUtf8(comment));
}

// Only the WindowText role changes, the one a label draws its text with; the rest of the widget's
// palette stays.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Some theme colours may be unset, and then the caller's colour stands.
QColor optionalColour(const std::optional<TrovColor>& colour, const QColor& fallback) {
    return colour ? colour->toQColor() : fallback;
}

Button* iconButton(const QString& image, QWidget* parent) {
    auto* button = new Button(parent);
    // A template image carries no colour of its own, which lets applyColours() tint the button
    // later.
    button->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(image)));
    button->setFixedSize(iconButtonSize, iconButtonSize);
    return button;
}

SolidButton* pillButton(const TrovColor& fill, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setFillColor(QColor(fill));
    button->setTitleColor(QColor(Qt::white));
    return button;
}

}  // namespace

// Only the widgets are made here. The data source, the observers and most of the texts wait for
// viewDidLoad(), so the methods that use the data source must not run before it.
ProfileDetailsViewController::ProfileDetailsViewController(ProfileServices services, QWidget* parent)
    : AppViewController(parent), services_(services) {
    setAutoFillBackground(true);
    buildLayout();
}

// The list is a child widget, destroyed by the QWidget base after this class's own members, the
// data source among them. Without the detaching it would hold a dangling pointer in between.
ProfileDetailsViewController::~ProfileDetailsViewController() {
    // The list goes before the data source that feeds it.
    if (collectionView_) collectionView_->setDataSource(nullptr);
}

void ProfileDetailsViewController::buildLayout() {
    nameLabel_ = new QLabel(this);
    nameLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(24));
    nameLabel_->setWordWrap(true);

    emailStackView_ = new QWidget(this);
    emailTitleLabel_ = new QLabel(emailStackView_);
    emailTitleLabel_->setFont(TrovFont::mediumTrovFontOfSize(14));
    emailLabel_ = new QLabel(emailStackView_);
    emailLabel_->setFont(TrovFont::regularTrovFontOfSize(16));
    emailLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* emailRow = new QHBoxLayout(emailStackView_);
    emailRow->setContentsMargins(0, 0, 0, 0);
    emailRow->setSpacing(10);
    emailRow->addWidget(emailTitleLabel_);
    emailRow->addWidget(emailLabel_, 1);

    editProfileButton_ = iconButton(QStringLiteral("pencil"), this);
    deleteProfileButton_ = iconButton(QStringLiteral("trash"), this);
    signOutButton_ = pillButton(TrovColor::quevBlue(), this);
    signOutButton_->setTitleFont(TrovFont::boldTrovFontOfSize(16));
    signOutButton_->setFixedHeight(pillHeight);
    signOutButton_->setMinimumWidth(130);
    connect(editProfileButton_, &Button::clicked, this, [this] { editTapped(); });
    connect(deleteProfileButton_, &Button::clicked, this, [this] { deleteTapped(); });
    connect(signOutButton_, &Button::clicked, this, [this] { signOutTapped(); });
    // Made without a parent: addLayout() below hands it to the column, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(editProfileButton_);
    buttons->addWidget(deleteProfileButton_);
    buttons->addStretch();
    buttons->addWidget(signOutButton_);

    messageTitleLabel_ = new QLabel(text("Announcements", "Profile announcements list title"), this);
    messageTitleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(18));
    messageCountButton_ = pillButton(TrovColor::quevRed(), this);
    messageCountButton_->setTitleFont(TrovFont::boldTrovFontOfSize(14));
    messageCountButton_->setFixedHeight(badgeHeight);
    messageCountButton_->setMinimumWidth(badgeHeight);
    // The badge is a button that only displays a number, so mouse events pass through it to what
    // lies beneath.
    messageCountButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    messageIndicator_ = new ActivityIndicatorView(this);
    messageIndicator_->setHidesWhenStopped(true);
    auto* listHeader = new QHBoxLayout;
    listHeader->setSpacing(10);
    listHeader->addWidget(messageTitleLabel_);
    listHeader->addWidget(messageCountButton_);
    listHeader->addStretch();
    listHeader->addWidget(messageIndicator_);

    collectionView_ = new CollectionView(this);

    auto* column = new QVBoxLayout(this);
    // No bottom margin, so the list runs down to the screen's lower edge.
    column->setContentsMargins(margin, margin, margin, 0);
    column->setSpacing(12);
    column->addWidget(nameLabel_);
    column->addWidget(emailStackView_);
    column->addLayout(buttons);
    column->addSpacing(12);
    column->addLayout(listHeader);
    column->addWidget(collectionView_, 1);
}

std::optional<QString> ProfileDetailsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::profile); }

void ProfileDetailsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    emailTitleLabel_->setText(text("Email", "Profile email caption"));
    // Both captions must be set before resetProfileInfo() below, which puts one of them on the
    // button.
    signInText_ = text("Sign In", "Sign in button");
    signOutText_ = text("Sign Out", "Sign out button");
    editProfileButton_->setAccessibleName(text("Edit Account", "Accessibility label of the edit account button"));
    deleteProfileButton_->setAccessibleName(text("Delete Account", "Accessibility label of the delete account button"));

    setupNavigationBar(*this);
    navigationItem()->setTitle(text("Profile", "Profile screen title"));
    QPointer<ProfileDetailsViewController> self(this);
    navigationItem()->setLeftItems({BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap()), [self] {
        if (self) self->closeButtonTapped();
    }, BarButtonItem::Style::Done, this)});

    // Keeps the badge hidden until a load has been counted.
    updateMessageCount(0);
    resetProfileInfo(services_.accounts ? services_.accounts->currentUser() : nullptr);
    // The data source's constructor calls shouldReloadMessages() on this screen when there is a
    // message manager, so the loading flag is already set by the time the screen appears.
    profileDataSource_ = std::make_unique<ProfileDataSource>(collectionView_, this, true, services_);
    collectionView_->setDataSource(profileDataSource_.get());
    collectionView_->setDelegate(this);
    collectionView_->setContentInset({10, 0, 10, 0});

    NotificationCenter& centre = NotificationCenter::defaultCenter();
    // A login change keeps the screen open and refreshes it, while a deleted account also closes
    // it.
    centre.addObserver(LoginChangedNotification, this, [this](const Notification&) { loginChanged(); });
    centre.addObserver(DeletedAccountNotification, this, [this](const Notification&) { didDeleteAccount(); });
    // Decided once: the mode does not change while the screen is up.
    if (ConfigHelper::isEnableNoUserDataMode()) signOutButton_->setHidden(true);
    applyColours();
}

void ProfileDetailsViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    // shouldReloadMessages() sets only the flag, so the spinner of a load that is still running
    // when the screen appears starts here.
    if (isLoadingMessage_) messageIndicator_->startAnimating();
}

void ProfileDetailsViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    ViewQuadrilateral::makeRounded(messageCountButton_);
    ViewQuadrilateral::makeRounded(signOutButton_);
}

void ProfileDetailsViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    applyColours();
}

void ProfileDetailsViewController::applyColours() {
    QPalette palette = this->palette();
    // The fallback is the colour in the palette now, so an unset theme colour keeps what the
    // screen had, even a colour put there by an earlier call.
    palette.setColor(QPalette::Window, optionalColour(TrovColor::collectionBackgroundColor(), palette.color(QPalette::Window)));
    setPalette(palette);
    const QColor title = optionalColour(TrovColor::popupTitleColor(), palette.color(QPalette::WindowText));
    // The email caption is left out of this loop, as it takes its own grey below.
    for (QLabel* label : {nameLabel_, emailLabel_, messageTitleLabel_}) setTextColour(label, title);
    setTextColour(emailTitleLabel_, QColor(TrovColor::quevMediumGray()));
    editProfileButton_->setTintColor(QColor(TrovColor::quevBlue()));
    deleteProfileButton_->setTintColor(QColor(TrovColor::quevRed()));
    messageIndicator_->setColor(QColor(TrovColor::quevMediumGray()));
}

void ProfileDetailsViewController::setName(const QString& name) { nameLabel_->setText(name); }

// ProfileRows decides what a user may see and this method only applies it. A null user stands for
// a guest, and is also what the callers pass when there is no account manager.
void ProfileDetailsViewController::resetProfileInfo(const Profile* user) {
    const ProfileRows rows = ProfileRows::forUser(user);
    setName(rows.greeting);
    // A guest has no greeting: the row gives its room to the rest.
    nameLabel_->setHidden(rows.greeting.isEmpty());
    emailLabel_->setText(rows.email.value_or(QString()));
    // The row goes by whether there is a value, not by its text: an email that is set but empty
    // keeps the caption in view.
    emailStackView_->setHidden(!rows.email);
    editProfileButton_->setHidden(!rows.editShown);
    deleteProfileButton_->setHidden(!rows.deleteShown);
    signOutButton_->setTitle(rows.signedIn ? signOutText_ : signInText_);
}

void ProfileDetailsViewController::updateMessageCount(unsigned long count) {
    // At 0 the badge disappears and its old title stays unseen; at 3 it comes back showing "3".
    messageCountButton_->setHidden(count == 0);
    if (count > 0) messageCountButton_->setTitle(QString::number(count));
}

// --- Announcements

void ProfileDetailsViewController::shouldReloadMessages() { isLoadingMessage_ = true; }

// Needs the data source in place, with the new messages already stored in it. The badge is updated
// at once, while the spinner and the list follow through the main queue.
void ProfileDetailsViewController::didFinishLoadingMessages() {
    unsigned long fresh = 0;
    // Of five messages with two marked new the count is 2; null entries are passed over.
    for (const auto& message : profileDataSource_->messages())
        if (message && message->isNew()) ++fresh;
    updateMessageCount(fresh);
    QPointer<ProfileDetailsViewController> self(this);
    MainQueue::shared().post([self] {
        // The screen may have been destroyed between the posting and this call, so the check
        // belongs here and not before the post.
        if (!self) return;
        self->isLoadingMessage_ = false;
        self->messageIndicator_->stopAnimating();
        self->collectionView_->reloadData();
    });
}

// Mended: the indicator stops when the load fails; the list keeps what it showed.
void ProfileDetailsViewController::didFailLoadingMessages() {
    // The flag is cleared along with the spinner, or viewWillAppear() would start it again with no
    // load under way.
    isLoadingMessage_ = false;
    messageIndicator_->stopAnimating();
}

std::optional<QSizeF> ProfileDetailsViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The row makes no difference to the size: a list 400 wide gives 400 by 65 for each.
    return profileDataSource_->sizeForMessageItemAtRow(collectionView, indexPath.row);
}

void ProfileDetailsViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    const MessageList& messages = profileDataSource_->messages();
    // The messages are replaced before the posted reloadData() runs, so for a moment the list can
    // show more rows than there are messages. With 2 messages left, a tap on row 4 is dropped
    // here.
    if (indexPath.row < 0 || indexPath.row >= messages.size()) return;
    // Holding a shared pointer of its own keeps the message alive while the popup is open, even if
    // a reload replaces the list meanwhile.
    const std::shared_ptr<MessageModel> message = messages.at(indexPath.row);
    PopupViewControllerAnimation* popup = message ? PopupFactory::messagePopupWith(*message) : nullptr;
    if (!popup) return;
    QPointer<ProfileDetailsViewController> self(this);
    popup->showFromWindowAnimated(true, [self, message] {
        if (self) self->deleteMessage(message);
    });
}

// Nothing is removed from the list here. The message is marked as viewed with the manager, and
// once the manager reports back a full reload brings the new state and the new badge count.
void ProfileDetailsViewController::deleteMessage(const std::shared_ptr<MessageModel>& message) {
    if (!services_.messages) return;
    QPointer<ProfileDetailsViewController> self(this);
    // Set before the call below, so that a report made during that call is not missed.
    services_.messages->setOnDeleted([self](const std::shared_ptr<MessageModel>&) {
        MainQueue::shared().post([self] {
            // Posted to the main queue, so the reload does not run inside the manager's own
            // callback. Both pointers are checked when it runs, as either may have gone by then.
            if (self && self->profileDataSource_) self->profileDataSource_->reloadMessages();
        });
    });
    services_.messages->markAsViewedWithMessage(message);
}

void ProfileDetailsViewController::showShareController(const std::shared_ptr<const ShareMenu>& menu) {
    QPointer<ProfileDetailsViewController> self(this);
    // Capturing the shared pointer keeps the menu alive until it is presented.
    MainQueue::shared().post([self, menu] {
        if (self) ShareMenu::present(menu, self);
    });
}

// --- Account actions

void ProfileDetailsViewController::editTapped() {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::editProfileTapped));
    const std::optional<QString> address = services_.config ? services_.config->userProfileURLString() : std::nullopt;
    // With no configuration or no address in it, the warning receives an empty QUrl.
    showLeavingAppWarningWithURL(*this, QUrl(address.value_or(QString())), editProfileButton_);
}

void ProfileDetailsViewController::signOutTapped() {
    // One button serves both cases. For a guest, or without an account manager, it asks the
    // delegate for a sign-in and skips the confirmation.
    if (!services_.accounts || !services_.accounts->isLoggedIn()) {
        if (delegate_) delegate_->signInTapped();
        return;
    }
    UIAlertController* alert = UIAlertController::alertControllerWithTitle(
        signOutText_, text("Are you sure you want to sign out? Any programs that are pending sync will be lost.", "Sign out alert message"),
        UIAlertController::Style::ActionSheet);
    QPointer<ProfileDetailsViewController> self(this);
    // Signing out starts only from this action; Cancel has no handler, so choosing it leaves the
    // user signed in.
    alert->addAction(UIAlertAction::actionWithTitle(signOutText_, UIAlertAction::Style::Destructive, [self](const UIAlertAction&) {
        if (self) self->signOutConfirmed();
    }));
    alert->addAction(UIAlertAction::actionWithTitle(text("Cancel", "Cancel button"), UIAlertAction::Style::Cancel));
    showFromViewController(*alert, *this, signOutButton_, true);
}

// Requires an account manager, which signOutTapped() has checked before showing the alert that
// leads here.
void ProfileDetailsViewController::signOutConfirmed() {
    startActivityWithText(*this, text("Signing out...", "Signing out progress"));
    QPointer<ProfileDetailsViewController> self(this);
    // Guarded rather than bound to the screen, which may go before the reply.
    services_.accounts->logout().then([self] {
        // Recorded before the check on the screen, so a sign-out that outlasts the screen still
        // counts.
        AnalyticsManager::sharedInstance().trackEvent(
            Analytics::word(&EventName::signedOut),
            {{Analytics::word(&PropertyKey::from).value_or(QString()), Analytics::word(&PropertyValue::profileDetails).value_or(QString())}});
        if (!self) return;
        // The progress display ends before the delegate is told, since the delegate may close this
        // screen in answer.
        stopActivity(*self);
        if (self->delegate_) self->delegate_->signOutTapped();
    });
}

// Posts a notification and does not involve the delegate, unlike the button's path for a guest in
// signOutTapped(), which calls the delegate's method of the same name.
void ProfileDetailsViewController::signInTapped() { NotificationCenter::defaultCenter().post(ToggleLoginNotification); }

void ProfileDetailsViewController::closeButtonTapped() { dismiss(true); }

// --- Changes of user

void ProfileDetailsViewController::loginChanged() {
    // The rows change first, then the list is redrawn from the messages still held, and last a new
    // load starts, whose result replaces them and recounts the badge for the new user.
    resetProfileInfo(services_.accounts ? services_.accounts->currentUser() : nullptr);
    collectionView_->reloadData();
    if (profileDataSource_) profileDataSource_->reloadMessages();
}

void ProfileDetailsViewController::didDeleteAccount() {
    // Brings the rows and the list in line with the current user first, so the old account's
    // details are not on view while the screen closes.
    loginChanged();
    QPointer<ProfileDetailsViewController> self(this);
    // Copied out so that the completion does not read it through a screen that may already be
    // destroyed. The delegate itself must live until the closing is done.
    ProfileDetailsDelegate* delegate = delegate_;
    dismiss(true, [delegate] {
        if (delegate) delegate->didDeleteAccount();
    });
}

}  // namespace kuldar
