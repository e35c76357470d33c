/*
 * Runs the class-code form, where a student either picks a name from the class's list or types a
 * new one, and then enters. The sign-in chain does the service work: this screen calls it and
 * reacts to its signals with popups, a busy display or the move to the main screens. A picked
 * learner and a typed name exclude each other, since choosing one clears the other, and the Enter
 * button follows both. The screen also supplies the rows of the popover list and moves itself
 * clear of the keyboard while visible.
 */
#include "app/classes/signin/RurorivadLoginViewController.h"

#include "app/account/AccountManager.h"
#include "app/classes/signin/ClassDetails.h"
#include "app/classes/signin/LearnerNameRule.h"
#include "app/classes/signin/RurorivadSignInChain.h"
#include "app/classes/signin/RurorivadStudentListViewController.h"
#include "app/classes/signin/StudentCell.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/platform/PresentationStyle.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/controller/ViewControllerKeyboard.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/inputs/BorderedTextField.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/StateColorButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include "link/platform/MainQueue.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QValidator>
#include <QVBoxLayout>

namespace kuldar {

namespace {
constexpr double cardCornerRadius = 9;
constexpr double shadowOpacity = 0.2;
constexpr double borderWidth = 2;
constexpr double namePointSize = 17;

// Every edit of a name field, typed or pasted, goes through the name rule as a whole.
class LearnerNameValidator : public QValidator {
public:
    LearnerNameValidator(LearnerNameRule::Field field, QObject* parent) : QValidator(parent), field_(field) {}
    // Invalid, not Intermediate, makes the line edit refuse the edit and keep its old text. An
    // empty text passes, so a field can be emptied and Return still reports there.
    State validate(QString& input, int&) const override { return LearnerNameRule::accepts(field_, input) ? Acceptable : Invalid; }

private:
    LearnerNameRule::Field field_;
};

// The validator is a child of the field and is deleted with it. An empty placeholder is skipped
// because the initial's field shows a separate label instead.
BorderedTextField* nameField(const QString& placeholder, LearnerNameRule::Field rule, QWidget* parent) {
    auto* field = new BorderedTextField(parent);
    field->setFont(TrovFont::regularTrovFontOfSize(namePointSize));
    field->setFrame(false);
    field->setFixedHeight(44);
    field->setValidator(new LearnerNameValidator(rule, field));
    if (!placeholder.isEmpty()) TextFieldPlaceholder::setPlaceholder(*field, placeholder, TextFieldPlaceholder::defaultPlaceholderColor());
    ViewQuadrilateral::makeBordered(field, borderWidth, TrovColor::quevStudentLightBlue().toQColor());
    return field;
}
}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// card must therefore be declared before the widgets that take it as parent, and the initial's
// field before its placeholder label.
RurorivadLoginViewController::RurorivadLoginViewController(QWidget* parent)
    : AppViewController(parent),
      whiteBackground_(new QWidget(this)),
      className_(new QLabel(whiteBackground_)),
      chooseList_(new Button(whiteBackground_)),
      firstName_(nameField(localized(QStringLiteral("First Name")), LearnerNameRule::Field::FirstName, whiteBackground_)),
      initial_(nameField(QString(), LearnerNameRule::Field::Initial, whiteBackground_)),
      initialPlaceholder_(new QLabel(localized(QStringLiteral("Last Initial")), initial_)),
      enter_(new StateColorButton(whiteBackground_)) {
    setObjectName(QStringLiteral("RurorivadLoginViewController"));
    buildForm();
}

// Covers a screen destroyed while still showing, when no disappearance has removed the keyboard
// observers.
RurorivadLoginViewController::~RurorivadLoginViewController() { stopObservingKeyboard(); }

void RurorivadLoginViewController::buildForm() {
    // A child widget paints its palette's window colour only with this set; without it the purple
    // would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, TrovColor::quevStudentPurple().toQColor());
    setPalette(palette);
    ViewQuadrilateral::setBackgroundColor(whiteBackground_, QColor(Qt::white));
    whiteBackground_->setFixedWidth(420);
    className_->setText(QString());
    className_->setFont(TrovFont::boldTitleTrovFontOfSize(24));
    className_->setAlignment(Qt::AlignCenter);
    className_->setWordWrap(true);
    chooseList_->setTitle(localized(QStringLiteral("Choose Your Name")));
    // Kept so that the button can return to this text when a picked learner is dropped.
    defaultButtonText_ = chooseList_->titleForState(Button::Normal);
    chooseList_->setTitleColor(TrovColor::quevPlaceholderText().toQColor());
    chooseList_->setTitleFont(TrovFont::regularTrovFontOfSize(17));
    chooseList_->setTintColor(TrovColor::quevStudentLightBlue().toQColor());
    const Image arrow = ImageColor::bundledImageNamed(QStringLiteral("back_onboarding"));
    chooseList_->setImage(Image(arrow.pixels(), arrow.scale(), Image::Orientation::Down).withRenderingMode(Image::RenderingMode::AlwaysTemplate));
    chooseList_->setFixedHeight(44);
    ViewQuadrilateral::makeBordered(chooseList_, borderWidth, TrovColor::quevStudentLightBlue().toQColor());
    initialPlaceholder_->setFont(TrovFont::regularTrovFontOfSize(17));
    QPalette placeholder = initialPlaceholder_->palette();
    placeholder.setColor(QPalette::WindowText, TrovColor::quevPlaceholderText().toQColor());
    initialPlaceholder_->setPalette(placeholder);
    // The field's style sheet would otherwise give its child label the typed text's colour.
    initialPlaceholder_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(TrovColor::quevPlaceholderText().toQColor().name()));
    // Clicks go through the label to the field under it, so pressing the placeholder starts
    // typing.
    initialPlaceholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    enter_->setTitle(localized(QStringLiteral("Enter")));
    enter_->setTitleColor(QColor(Qt::white));
    enter_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    enter_->setFixedHeight(44);
    enter_->setBackgroundColor(TrovColor::quevStudentLightBlue().toQColor(), Button::Normal);
    enter_->setBackgroundColor(TrovColor::quevGray().toQColor(), Button::Disabled);

    auto* orLabel = new QLabel(localized(QStringLiteral("or add yourself to the class")), whiteBackground_);
    orLabel->setFont(TrovFont::regularTrovFontOfSize(15));
    orLabel->setAlignment(Qt::AlignCenter);
    auto* card = new QVBoxLayout(whiteBackground_);
    card->setContentsMargins(32, 28, 32, 28);
    card->setSpacing(16);
    // The order of this list is the order on the card from top to bottom.
    for (QWidget* widget : std::initializer_list<QWidget*>{className_, chooseList_, orLabel, firstName_, initial_, enter_}) card->addWidget(widget);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 40, 24, 110);
    root->addWidget(whiteBackground_, 0, Qt::AlignHCenter | Qt::AlignTop);
    root->addStretch();

    connect(chooseList_, &Button::clicked, this, &RurorivadLoginViewController::presentLearnerList);
    connect(enter_, &Button::clicked, this, &RurorivadLoginViewController::pressedEnter);
    for (BorderedTextField* field : {firstName_, initial_}) {
        // textEdited comes from the user's edits only, not from clear(). Were textChanged used,
        // emptying the fields after a pick would run editingChanged and drop the learner just
        // picked.
        connect(field, &QLineEdit::textEdited, this, [this, field] { editingChanged(field); });
        connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    }
}

// There is no chain until the view has loaded, and so no family id before then.
std::optional<QString> RurorivadLoginViewController::familyId() const { return chain_ ? chain_->familyId() : std::nullopt; }

// The account manager and class code are read here, so both must be set before the view loads. The
// chain gets its code and its connections before the details are requested, so that no busy,
// loaded or failed signal can come before something listens.
void RurorivadLoginViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    chain_ = new RurorivadSignInChain(accounts_ ? *accounts_ : AccountManager::sharedInstance(), this);
    chain_->setCode(ruroRivadCode_);
    connectChain();
    updateEnterButton();
    chain_->loadClassDetails();
    urlOpener_ = addLegalFooterToView(*this, *this);
}

// The chain is a child of this screen and this screen is the receiver, so the connections end with
// either of them.
void RurorivadLoginViewController::connectChain() {
    connect(chain_, &RurorivadSignInChain::busy, this, [this](const QString& text) { startActivityWithText(*this, text); });
    connect(chain_, &RurorivadSignInChain::idle, this, [this] { stopActivity(*this); });
    connect(chain_, &RurorivadSignInChain::detailsLoaded, this, &RurorivadLoginViewController::applyClassDetails);
    connect(chain_, &RurorivadSignInChain::detailsFailed, this, &RurorivadLoginViewController::classDetailsFailed);
    connect(chain_, &RurorivadSignInChain::existingUser, this, &RurorivadLoginViewController::showExistingUser);
    connect(chain_, &RurorivadSignInChain::archivedClass, this, &RurorivadLoginViewController::showArchivedClass);
    connect(chain_, &RurorivadSignInChain::signInFailed, this, [this](const Error& error) { showGenericSignInAlertWithError(*this, error); });
    connect(chain_, &RurorivadSignInChain::signedIn, this, &RurorivadLoginViewController::goToMainScreens);
}

// A reply without a name leaves the heading as it was. The learners replace the earlier list as a
// whole, and the popover's rows are read from it.
void RurorivadLoginViewController::applyClassDetails(const ClassDetails& details) {
    if (details.name) className_->setText(*details.name);
    classList_ = details.learners;
}

// Either way the student goes back to the class-code entry.
void RurorivadLoginViewController::classDetailsFailed(const Error& error) {
    // Leaving is posted to the main queue instead of being done inside the popup's callback. The
    // guarded pointer turns it into nothing if the screen has gone by then.
    auto leaveLater = [self = QPointer<RurorivadLoginViewController>(this)] {
        MainQueue::shared().post([self] {
            if (self) self->leave();
        });
    };
    // Code 0 is shown as a wrong class code; an error with another code gets the general sign-in
    // alert. Both are handed the same way out.
    if (error.code() == 0) {
        PopupViewControllerAnimation* popup =
            PopupFactory::genericPopupWithTitle(Macros::trovString(QStringLiteral("Error"), QStringLiteral("Error title")),
                                                Macros::trovString(invalidClassCodeText, QStringLiteral("Class code mismatch popup detail text")),
                                                QStringLiteral("OK"), leaveLater);
        if (popup) popup->showFromWindowAnimated(true);
        else leaveLater();
        return;
    }
    showGenericSignInAlertWithError(*this, error, leaveLater);
}

void RurorivadLoginViewController::leave() {
    if (UINavigationController* stack = navigationController()) stack->popViewController(false);
}

// "Go Back" only closes the popup: the student picks the name from the list instead.
void RurorivadLoginViewController::showExistingUser(const QString& firstName, const QString& initial) {
    // The popup may outlive this screen, hence the guarded pointer, and the names are captured by
    // value because the references are good only during this call. Confirming repeats the
    // registration with the last argument true, where pressedEnter passes false.
    QPointer<RurorivadLoginViewController> self(this);
    PopupViewControllerAnimation* popup =
        PopupFactory::rurorivadExistingUserPopupWithUserName(firstName + QLatin1Char(' ') + initial, [self, firstName, initial] {
            if (self && self->chain_) self->chain_->registerLearner(firstName, initial, true);
        });
    if (popup) popup->showFromWindowAnimated(true);
}

void RurorivadLoginViewController::showArchivedClass() {
    if (PopupViewControllerAnimation* popup = PopupFactory::rurorivadArchivedClassPopup()) popup->showFromWindowAnimated(true);
}

// The screen is checked again when the posted work runs. Listeners to performedSegue are told
// before the transition starts, and the segue receives this controller as its sender.
void RurorivadLoginViewController::goToMainScreens() {
    MainQueue::shared().post([self = QPointer<RurorivadLoginViewController>(this)] {
        if (!self) return;
        emit self->performedSegue(mainSegue);
        self->performSegue(mainSegue, QVariant::fromValue<QObject*>(self.data()));
    });
}

bool RurorivadLoginViewController::isNameInputComplete() const { return !firstName_->text().isEmpty() && !initial_->text().isEmpty(); }

// A field other than the initial's is held to the first-name rule. Only the replacement's
// characters are examined here, whereas the validator examines the whole resulting text.
bool RurorivadLoginViewController::shouldChangeCharacters(TextField* field, int start, int length, const QString& replacement) const {
    const LearnerNameRule::Field rule = field == initial_ ? LearnerNameRule::Field::Initial : LearnerNameRule::Field::FirstName;
    return LearnerNameRule::acceptsChange(rule, field->text(), start, length, replacement);
}

// Typing cancels a pick, so Enter cannot sign in a learner who differs from the name in the
// fields. The pick must be reset first, because both updates below read it.
void RurorivadLoginViewController::editingChanged(TextField* sender) {
    if (sender == initial_) initialPlaceholder_->setVisible(initial_->text().isEmpty());
    selectedStudent_.reset();
    updateChooseListButton();
    updateEnterButton();
}

// A pick is enough by itself. A typed name needs both parts: "Ann" with an empty initial leaves
// the button disabled.
void RurorivadLoginViewController::updateEnterButton() { enter_->setEnabled(selectedStudent_ || isNameInputComplete()); }

// The card stays white in the dark style too, so the name takes the light style's title colour.
QColor RurorivadLoginViewController::chosenNameColor() {
    return ColorTable::shared().color(QStringLiteral("popupTitleColor"), InterfaceStyle::Light).value_or(TrovColor::quevBlue().toQColor());
}

void RurorivadLoginViewController::updateChooseListButton() {
    if (selectedStudent_) {
        chooseList_->setTitle(selectedStudent_->displayName());
        chooseList_->setTitleColor(chosenNameColor());
    } else {
        chooseList_->setTitle(defaultButtonText_);
        chooseList_->setTitleColor(TrovColor::quevPlaceholderText().toQColor());
    }
}

// Clearing by code does not reach editingChanged, so the placeholder label and the Enter button
// are brought up to date by hand.
void RurorivadLoginViewController::resetTypedName() {
    firstName_->clear();
    initial_->clear();
    initialPlaceholder_->setVisible(true);
    updateEnterButton();
}

void RurorivadLoginViewController::presentLearnerList() {
    auto* stack = SceneRegistry::shared().instantiateAs<UINavigationController>(QStringLiteral("Onboarding"), QStringLiteral("StudentListNav"));
    auto* list = stack ? qobject_cast<RurorivadStudentListViewController*>(stack->topViewController()) : nullptr;
    if (!list) {
        // The scene was not presented, so it is deleted here; deleting a null pointer does
        // nothing.
        delete stack;
        return;
    }
    // The list is configured before it is presented, so its rows and taps already lead to the
    // table methods below.
    list->configure(this, this);
    stack->setModalPresentationStyle(PresentationStyle::Popover);
    stack->setPopoverSource(chooseList_, chooseList_->rect());
    stack->setPreferredContentSize(QSize(320, 360));
    present(stack, true);
    // Remembered so that picking a row can close the popover.
    listViewController_ = stack;
}

// A pick signs in an existing learner and a typed name registers a new one. If the name is already
// taken, the chain answers with existingUser, and showExistingUser asks the student before trying
// again.
void RurorivadLoginViewController::pressedEnter() {
    if (!chain_) return;
    if (selectedStudent_) chain_->signIn(selectedStudent_->firstName, selectedStudent_->initial);
    else if (isNameInputComplete()) chain_->registerLearner(firstName_->text(), initial_->text(), false);
}

int RurorivadLoginViewController::numberOfRowsInSection(TableView&, int) { return int(classList_.size()); }

TableViewCell* RurorivadLoginViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<StudentCell*>(tableView.dequeueReusableCell(StudentCell::reuseIdentifier, indexPath));
    if (!cell) return new TableViewCell;
    // value() gives an empty learner for a row past the end, where at() would require a valid
    // index.
    cell->textLabel()->setText(classList_.value(indexPath.row).displayName());
    return cell;
}

// The pick is stored before the typed name is cleared, because clearing re-evaluates Enter.
// Picking "Ann B" puts that name on the list button, empties both fields and leaves Enter enabled
// through the pick.
void RurorivadLoginViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= classList_.size()) return;
    selectedStudent_ = classList_.at(indexPath.row);
    updateChooseListButton();
    resetTypedName();
    if (listViewController_) listViewController_->dismiss(true);
}

void RurorivadLoginViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    hideNavigationControllerBackground(*this);
    // Appearing twice without disappearing in between would otherwise register the observers twice
    // and move the view twice for one keyboard.
    stopObservingKeyboard();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QPointer<RurorivadLoginViewController> self(this);
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillHideNotification, this, [self](const Notification&) {
        if (self) resetTopViewForKeyboardDismissed(*self);
    });
    keyboardObservers_ << center.addObserver(KeyboardShift::keyboardWillShowNotification, this, [self](const Notification& notification) {
        if (!self) return;
        // The focused field decides how far the view must move. With focus in neither field, the
        // keyboard is not for this form and the view stays put.
        QWidget* field = self->firstName_->hasFocus() ? static_cast<QWidget*>(self->firstName_)
                         : self->initial_->hasFocus() ? static_cast<QWidget*>(self->initial_)
                                                      : nullptr;
        if (field) moveTopViewUpToShowTextFieldWhenKeyboardPresented(*self, field, notification);
    });
}

void RurorivadLoginViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    stopObservingKeyboard();
}

// Emptying the token list makes a repeated call harmless, which matters because appearing,
// disappearing and destruction all come through here.
void RurorivadLoginViewController::stopObservingKeyboard() {
    for (NotificationCenter::Token token : keyboardObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    keyboardObservers_.clear();
}

void RurorivadLoginViewController::dismissKeyboard() {
    QWidget* focused = QApplication::focusWidget();
    // Focus held by a widget outside this screen is left alone.
    if (focused && isAncestorOf(focused)) focused->clearFocus();
}

// Clicks no control takes end the editing, like a tap beside the keyboard.
void RurorivadLoginViewController::mousePressEvent(QMouseEvent* event) {
    dismissKeyboard();
    AppViewController::mousePressEvent(event);
}

void RurorivadLoginViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    viewDidLayoutSubviews();
}

void RurorivadLoginViewController::viewDidLayoutSubviews() {
    // The card's rows must have their sizes before the placeholder and the list button's image are
    // placed by them; a resize reaches this screen before its layouts have run.
    layout()->activate();
    whiteBackground_->layout()->activate();
    ViewQuadrilateral::makeRounded(whiteBackground_, cardCornerRadius);
    ViewQuadrilateral::addDropShadow(whiteBackground_, shadowOpacity);
    for (BorderedTextField* field : {firstName_, initial_}) {
        ViewQuadrilateral::makeRounded(field);
        // From the full size each time: a field laid out narrow once must not keep the small font.
        if (field->width() <= 0) continue;
        field->setFont(TrovFont::regularTrovFontOfSize(namePointSize));
        TextFieldPlaceholder::fitPlaceholderFont(*field);
    }
    // The label takes the field's own text rectangle, so the placeholder stands where the typed
    // initial will appear.
    initialPlaceholder_->setGeometry(BorderedTextField::textRectForBounds(initial_->rect()));
    ViewQuadrilateral::makeRounded(enter_);
    layoutChooseListButton();
}

// The image at the trailing end, the title clear of it; mirrored right to left. The insets
// move the image from the leading slot, so the content starts there: centred, the image would
// land on the title.
void RurorivadLoginViewController::layoutChooseListButton() {
    chooseList_->setContentHorizontalAlignment(Button::ContentHorizontalAlignment::Leading);
    const double image = chooseList_->currentImage().size().width();
    const double width = chooseList_->width();
    const bool rightToLeft = userInterfaceLayoutDirection() == Qt::RightToLeft;
    // On the 420-wide card with 32 margins the button is 356 wide. A 20-wide image is then moved
    // 316 from the leading edge, covering 316 to 336, with one image width free behind it. The
    // title's inset of 50 ends it at 306, 10 short of the image.
    chooseList_->setImageEdgeInsets(rightToLeft ? EdgeInsets{0, 0, 0, width - 2 * image} : EdgeInsets{0, width - 2 * image, 0, 0});
    chooseList_->setTitleEdgeInsets(rightToLeft ? EdgeInsets{0, 2.5 * image, 0, 0} : EdgeInsets{0, 0, 0, 2.5 * image});
    ViewQuadrilateral::makeRounded(chooseList_);
}

}  // namespace kuldar
