/*
 * Stands between the age check and the under-13 learner form, holding the birth date and OAuth
 * details until the form can take them. They have to be set before Continue is tapped, since
 * prepareForSegue copies them into the form; StudentAgeViewController does so while preparing its
 * own segue. Going back just pops the stack and changes nothing here.
 */
#include "app/account/signup/screens/UnderAgeWarningViewController.h"

#include "app/account/signup/screens/SignUpStyle.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/StudentAgeViewController.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QBoxLayout>

namespace kuldar {

namespace {
constexpr int buttonWidth = 260;
}  // namespace

UnderAgeWarningViewController::UnderAgeWarningViewController(QWidget* parent) : SignUpBaseViewController(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 0, 48, 24);
    column->setSpacing(20);
    auto* spacer = new QWidget(this);
    setTitleSpacer(spacer);
    column->addWidget(spacer);
    column->addWidget(SignUpStyle::label(this, localized(QStringLiteral("Ask Your Parent or Guardian")), TrovFont::boldTitleTrovFontOfSize(28),
                                         Qt::white));
    column->addWidget(SignUpStyle::label(this,
                                         localized(QStringLiteral("A parent or guardian must approve your account. On the next page, enter "
                                                                  "their email address and we will ask them to approve it.")),
                                         TrovFont::regularTrovFontOfSize(17), Qt::white));
    continueButton_ = SignUpStyle::button(this, localized(QStringLiteral("Continue")), QColor(Qt::white), QColor(TrovColor::quevBlue()));
    // Transparent, so the white border set below is what outlines this button against the
    // background.
    backButton_ = SignUpStyle::button(this, localized(QStringLiteral("Go Back")), QColor(Qt::transparent), QColor(Qt::white));
    backButton_->setBorderColor(QColor(Qt::white));
    backButton_->setBorderWidth(2);
    // One fixed width keeps the two buttons equal although their titles differ in length.
    for (SolidButton* button : {continueButton_, backButton_}) {
        button->setFixedWidth(buttonWidth);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    connect(continueButton_, &Button::clicked, this, &UnderAgeWarningViewController::continueTapped);
    connect(backButton_, &Button::clicked, this, &UnderAgeWarningViewController::goBackTapped);
}

void UnderAgeWarningViewController::resizeEvent(QResizeEvent* event) {
    SignUpBaseViewController::resizeEvent(event);
    SignUpStyle::roundButton(continueButton_);
    SignUpStyle::roundButton(backButton_);
}

void UnderAgeWarningViewController::continueTapped() {
    emit performedSegue(createLearnerAccountSegue);
    performSegue(createLearnerAccountSegue);
}

// Pops one screen, and does nothing when there is no navigation stack.
void UnderAgeWarningViewController::goBackTapped() {
    if (navigationController()) navigationController()->popViewController(true);
}

void UnderAgeWarningViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    SignUpBaseViewController::prepareForSegue(segue, sender);
    auto* form = qobject_cast<SignUpTableViewController*>(segue.destination());
    // Other segues are left untouched, and so is a destination of another class, for which the
    // cast gives null.
    if (segue.identifier() != createLearnerAccountSegue || !form) return;
    form->setLearnerBirthdate(learnerBirthdate_);
    form->setOAuthUserInfo(oAuthUserInfo());
    // The first argument is fixed to true, since this screen is shown for young learners: without
    // OAuth details the type is SignUpAccountTypeLearnerUnder13, with them
    // SignUpAccountTypeLearnerUnder13OAuth.
    form->setAccountType(StudentAgeViewController::learnerAccountType(true, oAuthUserInfo().has_value()));
}

}  // namespace kuldar
