/*
 * Lays out a small card with a title and three buttons, and turns each click into a call that
 * carries the button as sender. Media goes straight to the delegate, while a program goes there
 * only after the object store has shown that the learner has one; otherwise an alert opens over
 * the card. Neither choice closes the card here, only Cancel does. Colours that depend on the
 * style are looked up again at each trait change or repaint.
 */
#include "app/activities/upload/UploadYourWorkViewController.h"

#include "app/content/records/ProgramModel.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kuldar {

namespace {

constexpr int buttonHeight = 44;

// The title passes through localized() here, so callers give the untranslated text. The fixed
// height leaves the spare room of the column to its stretch.
SolidButton* choiceButton(const QString& name, const QString& title, const QColor& fill, const QColor& text, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setObjectName(name);
    button->setTitle(localized(title));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    button->setTitleColor(text);
    button->setFillColor(fill);
    button->setFixedHeight(buttonHeight);
    return button;
}

}  // namespace

UploadYourWorkViewController::UploadYourWorkViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* column = new QVBoxLayout(this);
    // At the preferred height of 260 the margins take 40 and the three buttons 132, which leaves
    // 88 for the title, the gaps and the stretch.
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    titleLabel_ = new QLabel(localized(QStringLiteral("Upload Your Work")), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    titleLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel_);
    column->addStretch(1);
    mediaButton_ = choiceButton(QStringLiteral("mediaButton"), QStringLiteral("Upload Media"), QColor(TrovColor::quevBlue()),
                                QColor(Qt::white), this);
    programButton_ = choiceButton(QStringLiteral("programButton"), QStringLiteral("Upload Program"), QColor(TrovColor::quevBlue()),
                                  QColor(Qt::white), this);
    cancelButton_ = choiceButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"), QColor(TrovColor::quevLightGray()),
                                 QColor(TrovColor::quevBlack()), this);
    column->addWidget(mediaButton_);
    column->addWidget(programButton_);
    column->addWidget(cancelButton_);
    // The lambdas supply the sender that the tap methods expect. With this screen as context, the
    // connections end when it is destroyed.
    connect(mediaButton_, &SolidButton::clicked, this, [this] { uploadMediaTapped(mediaButton_); });
    connect(programButton_, &SolidButton::clicked, this, [this] { uploadProgramTapped(programButton_); });
    connect(cancelButton_, &SolidButton::clicked, this, [this] { cancelTapped(); });
    // Has to follow the creation of the title label, whose palette it changes; it gives the title
    // its colour before any trait change comes.
    styleDidChange();
}

void UploadYourWorkViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewLayer::of(this).setMasksToBounds(true);
    setPreferredContentSize(contentSize);
}

// The buttons are rounded again at each resize, after the base class has handled it, as their
// widths may have changed with the card.
void UploadYourWorkViewController::resizeEvent(QResizeEvent* event) {
    ModalViewController::resizeEvent(event);
    for (SolidButton* button : {mediaButton_, programButton_, cancelButton_}) ViewQuadrilateral::makeRounded(button);
}

// The event is restyled for but not consumed: the base class still gets it and decides the result.
bool UploadYourWorkViewController::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) styleDidChange();
    return ModalViewController::event(event);
}

// The card takes the popups' card colour, so that it is dark in the dark style like the others.
void UploadYourWorkViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::optional<TrovColor> colour = TrovColor::cardViewBackgroundColor();
    // Without a card colour the palette's window colour fills the card.
    painter.fillRect(rect(), colour ? QColor(*colour) : palette().color(QPalette::Window));
}

// Changes only the text role in a copy of the label's palette, so its other colours stay. The
// update() at the end is for the card itself, whose ground paintEvent draws.
void UploadYourWorkViewController::styleDidChange() {
    const std::optional<TrovColor> text = TrovColor::popupTitleColor();
    QPalette colours = titleLabel_->palette();
    colours.setColor(QPalette::WindowText, text ? QColor(*text) : palette().color(QPalette::WindowText));
    titleLabel_->setPalette(colours);
    update();
}

StatusBarStyle UploadYourWorkViewController::preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }

// No default store counts the same as no program. Only entries whose content type is the user one
// are matched, so other programs in the store do not help.
bool UploadYourWorkViewController::hasOwnProgram() {
    ObjectStore* store = ObjectStore::defaultStore();
    return store && !store->objects(programModelClassName, QStringLiteral("contentType == %@"), {int(ProgramModel::ContentTypeUser)}).isEmpty();
}

void UploadYourWorkViewController::uploadMediaTapped(QObject* sender) {
    if (UploadSelected* target = delegate_.get()) target->uploadSelected(sender, UploadSelected::media);
}

// The store is asked at each tap, not when the card opens, so a program added or removed meanwhile
// counts. The delegate hears nothing when there is none.
void UploadYourWorkViewController::uploadProgramTapped(QObject* sender) {
    if (hasOwnProgram()) {
        if (UploadSelected* target = delegate_.get()) target->uploadSelected(sender, UploadSelected::program);
        return;
    }
    GenericAlertViewController* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("No Programs")), localized(QStringLiteral("You need at least one program to be able to share with the community!")),
        {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromViewController(this, sender);
}

// The delegate is not told of a cancel.
void UploadYourWorkViewController::cancelTapped() { dismiss(true); }

}  // namespace kuldar
