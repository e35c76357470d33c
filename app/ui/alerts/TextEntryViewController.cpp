/*
 * Builds a modal text dialog in code and sends what the user does to the blocks of its
 * configuration. The constructor creates all the parts; viewDidLoad then deletes those the
 * configuration does without, fills in the texts and sets up one of the two entries, the field or
 * the box. The card is placed by hand, so a change of its content has to be followed by
 * layoutCard. The parts are held in QPointers, which turn null when a part is deleted, and later
 * code tests them for that.
 */
#include "app/ui/alerts/TextEntryViewController.h"

#include "app/platform/CrossDissolveTransition.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/TextEntryFieldValidator.h"
#include "app/ui/alerts/TextEntryLengthRule.h"
#include "app/ui/alerts/TextEntryTextView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {

// The dialog's card, rounded at 4 points in the card colour of the window's style.
class TextEntryCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), TextEntryViewController::cornerRadius, TextEntryViewController::cornerRadius);
        // The colour is looked up at each paint, so a change of style needs only a repaint;
        // without one the palette's window colour is used.
        const std::optional<TrovColor> color = TrovColor::cardViewBackgroundColor();
        painter.fillPath(card, color ? QColor(*color) : palette().color(QPalette::Window));
    }
};

// The layout is installed on the new view, so callers reach it through view->layout(). The casts
// to QHBoxLayout in buildLayout hold only because those stacks are made with Qt::Horizontal.
QWidget* stack(QWidget* parent, Qt::Orientation orientation, int spacing) {
    auto* view = new QWidget(parent);
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(view))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(view));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return view;
}

Button* iconButton(const QString& imageName, QWidget* parent) {
    auto* button = new Button(parent);
    button->setImage(ImageColor::bundledImageNamed(imageName));
    button->setFixedSize(28, 28);
    return button;
}

SolidButton* dialogButton(bool filled, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setFixedHeight(35);
    // Half the fixed height of 35, so the button's ends are half circles; change the two together.
    button->setCornerRadius(17.5);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    button->setContentEdgeInsets({0, 12, 0, 12});
    const QColor blue = TrovColor::quevStudentLightBlue();
    if (filled) {
        button->setFillColor(blue);
        button->setTitleColor(QColor(Qt::white));
    } else {
        button->setFillColor(std::nullopt);
        button->setBorderColor(blue);
        button->setBorderWidth(1);
        button->setTitleColor(blue);
    }
    return button;
}

// A look for an entry: rounded corners and a light edge.
void frameEntry(QWidget* entry) {
    ViewQuadrilateral::makeRounded(entry, TextEntryViewController::cornerRadius);
    ViewQuadrilateral::makeBordered(entry, 1, QColor(TrovColor::quevLightGrayBordered()));
}

}  // namespace

TextEntryViewController* TextEntryViewController::createAndPresentFromViewController(
    ViewController* controller, const TextEntryConfiguration& configuration) {
    auto* dialog = new TextEntryViewController(configuration);
    if (!controller) {
        // The dialog has no parent and will not be presented, so it must be disposed of here; the
        // caller gets null and has to check for it.
        dialog->deleteLater();
        return nullptr;
    }
    // The style and the transition are set before present, so they are in place when the
    // presentation starts.
    dialog->setModalPresentationStyle(PresentationStyle::Custom);
    dialog->setTransitioningDelegate(&CrossDissolveTransition::shared());
    controller->present(dialog, true);
    return dialog;
}

TextEntryViewController::TextEntryViewController(TextEntryConfiguration configuration, QWidget* parent)
    : ModalViewController(parent), configuration_(std::move(configuration)) {
    // Only the structure is made here; the configured texts and the choice of entry wait for
    // viewDidLoad.
    buildLayout();
}

TextEntryViewController::~TextEntryViewController() = default;

// The layout: the card with the title bar (labels, then the icons), the field or the box with
// its toolbar, the error line and the two buttons.
void TextEntryViewController::buildLayout() {
    textEntryContainerView_ = new TextEntryCard(this);
    auto* card = new QVBoxLayout(textEntryContainerView_);
    card->setContentsMargins(20, 20, 20, 20);
    card->setSpacing(12);

    titleBarStackView_ = stack(textEntryContainerView_, Qt::Horizontal, 8);
    dialogLabelsStackView_ = stack(titleBarStackView_, Qt::Vertical, 4);
    titleLabel_ = new QLabel(dialogLabelsStackView_);
    dialogMessageLabel_ = new QLabel(dialogLabelsStackView_);
    for (QLabel* label : {titleLabel_.data(), dialogMessageLabel_.data()}) {
        label->setWordWrap(true);
        dialogLabelsStackView_->layout()->addWidget(label);
    }
    titleIconsStackView_ = stack(titleBarStackView_, Qt::Horizontal, 8);
    renameButton_ = iconButton(QStringLiteral("pencil"), titleIconsStackView_);
    deleteButton_ = iconButton(QStringLiteral("trash"), titleIconsStackView_);
    titleIconsStackView_->layout()->addWidget(renameButton_);
    titleIconsStackView_->layout()->addWidget(deleteButton_);
    auto* titleBar = static_cast<QHBoxLayout*>(titleBarStackView_->layout());
    // The stretch of 1 gives the labels all the width the icons leave, and long titles wrap within
    // it.
    titleBar->addWidget(dialogLabelsStackView_, 1);
    titleBar->addWidget(titleIconsStackView_, 0, Qt::AlignTop);
    card->addWidget(titleBarStackView_);

    textField_ = new TextField(textEntryContainerView_);
    textField_->setFixedHeight(40);
    card->addWidget(textField_);

    textViewContainer_ = stack(textEntryContainerView_, Qt::Vertical, 0);
    textView_ = new TextEntryTextView(textViewContainer_);
    keyboardToolbar_ = stack(textViewContainer_, Qt::Horizontal, 0);
    auto* done = new Button(keyboardToolbar_);
    done->setTitle(localized(QStringLiteral("Done")));
    done->setTitleFont(TrovFont::boldTrovFontOfSize(16));
    done->setTitleColor(QColor(TrovColor::quevBlue()));
    static_cast<QHBoxLayout*>(keyboardToolbar_->layout())->addStretch(1);
    keyboardToolbar_->layout()->addWidget(done);
    keyboardToolbar_->setFixedHeight(36);
    // Hidden explicitly, because viewDidLayoutSubviews asks isHidden to find out whether the
    // toolbar still has to be shown.
    keyboardToolbar_->hide();
    textViewContainer_->layout()->addWidget(textView_);
    textViewContainer_->layout()->addWidget(keyboardToolbar_);
    card->addWidget(textViewContainer_);

    errorLabel_ = new QLabel(textEntryContainerView_);
    errorLabel_->setWordWrap(true);
    errorLabel_->setFont(TrovFont::regularTrovFontOfSize(13));
    card->addWidget(errorLabel_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancelButton_ = dialogButton(false, textEntryContainerView_);
    confirmButton_ = dialogButton(true, textEntryContainerView_);
    // Equal stretch gives both buttons the same width, whatever their titles.
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(confirmButton_, 1);
    card->addLayout(buttons);

    connect(renameButton_, &Button::clicked, this, [this] { renameTapped(); });
    connect(deleteButton_, &Button::clicked, this, [this] { deleteTapped(); });
    connect(cancelButton_, &Button::clicked, this, [this] { cancelTapped(); });
    connect(confirmButton_, &Button::clicked, this, [this] { confirmTapped(); });
    // The Done button is kept in no member: the toolbar owns it and this connection is its only
    // use.
    connect(done, &Button::clicked, this, [this] { toolbarDoneButtonTapped(); });
    // Lets eventFilter see the field's key presses before the field handles them.
    textField_->installEventFilter(this);
}

int TextEntryViewController::boxHeightForLines(qint64 numberOfLines) {
    // The minimum is taken in 64 bits before narrowing to int. 2 lines give 60 and 3 give 90,
    // while 4 would give 120 and are held to 100.
    return static_cast<int>(std::min<qint64>(numberOfLines * lineHeight, maximumBoxHeight));
}

// Deletes at once and not through deleteLater, so that QPointers to the view are already null when
// the caller's next statement tests them. A null view is accepted.
void TextEntryViewController::removeFromStack(QWidget* view) {
    if (!view) return;
    view->hide();
    delete view;  // leaves its stack's layout and its parent
}

void TextEntryViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    titleLabel_->setText(configuration_.title);
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    // Must come before removeUnusedParts, after which the message label may be null.
    dialogMessageLabel_->setFont(TrovFont::regularTrovFontOfSize(14));
    removeUnusedParts();
    // Starts with the error line hidden, so it takes no room in the card until a block reports a
    // problem.
    showErrorMessage(QString());
    cancelButton_->setTitle(configuration_.cancelButton);
    confirmButton_->setTitle(configuration_.confirmButton);
    setUpEntry();
    styleDidChange();
}

void TextEntryViewController::removeUnusedParts() {
    if (!configuration_.deleteBlock) removeFromStack(deleteButton_);
    if (!configuration_.renameBlock) removeFromStack(renameButton_);
    // Relies on the two lines above having nulled the pointers: the row goes only when neither
    // icon is left, and one remaining icon keeps it.
    if (!renameButton_ && !deleteButton_) removeFromStack(titleIconsStackView_);
    if (configuration_.message.isEmpty()) removeFromStack(dialogMessageLabel_);
    else dialogMessageLabel_->setText(configuration_.message);
}

// Both entries exist from buildLayout on. The one not used is hidden, not deleted, so code such as
// styleDidChange can touch both without a null test.
void TextEntryViewController::setUpEntry() {
    const QFont font = TrovFont::regularTrovFontOfSize(16);
    if (usesTextField()) {
        textField_->setFont(font);
        // The line edit's own frame is turned off because frameEntry draws the rounded border
        // instead.
        textField_->setFrame(false);
        textField_->setPlaceholderText(configuration_.hintText);
        textField_->setText(configuration_.text);
        textField_->show();
        textViewContainer_->hide();
        frameEntry(textField_);
        TextFieldPaddingView::addLeftPaddingViewWithWidth(textField_, fieldLeftPadding);
        // After the starting text, which may be longer than the limit and is kept as it is.
        if (configuration_.limit > 0) {
            validator_ = new TextEntryFieldValidator(configuration_.limit, textField_);
            // Gives the validator the starting text as its first accepted text, before it is
            // installed and sees any edit.
            validator_->setAcceptedText(textField_->text());
            textField_->setValidator(validator_);
            // textChanged, unlike textEdited, is also emitted when code sets the text, so the
            // accepted text keeps in step with that too.
            connect(textField_, &QLineEdit::textChanged, validator_, &TextEntryFieldValidator::setAcceptedText);
        }
        return;
    }
    textView_->setFont(font);
    textView_->setPlaceholderText(configuration_.hintText);
    textView_->setPlainText(configuration_.text);
    // Kept in a member as well, since textViewHeightConstraint reports it.
    textViewHeight_ = boxHeightForLines(configuration_.numberOfLines);
    textView_->setFixedHeight(textViewHeight_);
    frameEntry(textView_);
    // The text is read afresh for each question. A line break counts as one unit both in
    // toPlainText and in cursor positions, so the range the box passes fits this string.
    textView_->setShouldChange([this](qsizetype start, qsizetype length, const QString& replacement) {
        return TextEntryLengthRule::validateText(textView_->toPlainText(), start, length, replacement, configuration_.limit);
    });
    textField_->hide();
    textViewContainer_->show();
}

void TextEntryViewController::viewWillAppear(bool animated) {
    ModalViewController::viewWillAppear(animated);
    // setUpEntry has hidden the other entry, so the focus must follow the same usesTextField test.
    if (usesTextField()) textField_->setFocus();
    else textView_->setFocus();
}

// Defined here because the header only forward-declares TextEntryTextView, and the conversion to
// its base class needs the full type.
QPlainTextEdit* TextEntryViewController::textView() const { return textView_; }

QString TextEntryViewController::activeText() const {
    return usesTextField() ? textField_->text() : textView_->toPlainText();
}

// An empty error line takes no room, as an empty label of the platform takes none.
void TextEntryViewController::showErrorMessage(const QString& message) {
    errorLabel_->setText(message);
    errorLabel_->setVisible(!message.isEmpty());
    // The line may have appeared, gone or wrapped differently, so the card's height is worked out
    // again.
    layoutCard();
}

void TextEntryViewController::cancelTapped() {
    if (configuration_.cancelBlock) configuration_.cancelBlock(*this);
}

void TextEntryViewController::confirmTapped() {
    // Reached from the confirm button and from Return in the field, so both hand over the text in
    // the same way.
    if (configuration_.confirmBlock) configuration_.confirmBlock(*this, activeText());
}

void TextEntryViewController::renameTapped() {
    if (configuration_.renameBlock) configuration_.renameBlock(*this, activeText());
}

void TextEntryViewController::deleteTapped() {
    if (configuration_.deleteBlock) configuration_.deleteBlock(*this);
}

// Only the focus goes; the text and the dialog stay as they are.
void TextEntryViewController::toolbarDoneButtonTapped() { textView_->clearFocus(); }

// Return in the one-line field confirms and puts nothing in the field.
bool TextEntryViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmTapped();
            // Returning true ends the event here, so the field never handles the key itself.
            return true;
        }
    }
    return ModalViewController::eventFilter(watched, event);
}

// The card in the middle, as wide as it may be and as high as its content.
void TextEntryViewController::resizeEvent(QResizeEvent* event) {
    ModalViewController::resizeEvent(event);
    // The card must have its new height first, as viewDidLayoutSubviews compares that height with
    // the dialog's.
    layoutCard();
    viewDidLayoutSubviews();
}

void TextEntryViewController::layoutCard() {
    // Nine tenths of the dialog's width, up to cardWidth: a dialog 300 wide gives a card of 270,
    // one 1000 wide gives 420.
    const int width = std::min(cardWidth, static_cast<int>(0.9 * this->width()));
    QLayout* content = textEntryContainerView_->layout();
    // Drops the cached size hints, which could still describe the content before a label or the
    // toolbar changed.
    content->invalidate();
    // Wrapped labels grow taller as the card gets narrower, so the height is asked for at this
    // very width where the layout supports it.
    const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(width) : content->totalSizeHint().height();
    // Centred by halving what is left over: a card of 420 by 300 in a dialog of 1000 by 700 stands
    // at 290, 200.
    textEntryContainerView_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

bool TextEntryViewController::showsKeyboardToolbar() const {
    // isVisibleTo tells whether the toolbar would be seen if the dialog were shown, so the answer
    // does not depend on the dialog being on screen. A hidden box container makes it false.
    return keyboardToolbar_ && keyboardToolbar_->isVisibleTo(const_cast<TextEntryViewController*>(this));
}

// On the phone idiom a box whose card takes more than half the dialog's height gets the Done
// toolbar, so the keys can be put away.
void TextEntryViewController::viewDidLayoutSubviews() {
    if (usesTextField() || Device::idiom() != InterfaceIdiom::Phone) return;
    // In a dialog 600 high the card has to be higher than 300. Once shown, the toolbar is not
    // hidden again here, so the height it adds cannot make it flicker on and off.
    if (textEntryContainerView_->height() > height() / 2 && keyboardToolbar_->isHidden()) {
        keyboardToolbar_->show();
        // Makes room for the toolbar's 36 points. It moves only the card, not the dialog, so it
        // does not start another resizeEvent of the dialog.
        layoutCard();
    }
}

// The dimming around the card.
void TextEntryViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An alpha of 102 out of 255 is 40 percent black.
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

// Runs once from viewDidLoad and again at each trait change, so it must bear being repeated. Where
// the style has no colour for a part, that part keeps the one it had.
void TextEntryViewController::styleDidChange() {
    const std::optional<TrovColor> text = TrovColor::popupTitleColor();
    const std::optional<TrovColor> detail = TrovColor::cardViewInlineDetailTextColor();
    if (text) titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(*text).name()));
    // The message label is null when the configuration has no message.
    if (detail && dialogMessageLabel_)
        dialogMessageLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(*detail).name()));
    errorLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(TrovColor::quevRed()).name()));
    // Starts from each entry's present palette, so roles other than Text and Base are left alone.
    for (QWidget* entry : {static_cast<QWidget*>(textField_.data()), static_cast<QWidget*>(textView_.data())}) {
        QPalette palette = entry->palette();
        if (text) palette.setColor(QPalette::Text, *text);
        if (const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor()) palette.setColor(QPalette::Base, *card);
        entry->setPalette(palette);
    }
    update();
}

bool TextEntryViewController::event(QEvent* event) {
    // The colours are renewed first, and the event still goes on to the base class.
    if (ViewTraits::isTraitChange(event)) styleDidChange();
    return ModalViewController::event(event);
}

}  // namespace kuldar
