#pragma once

#include "app/account/signin/OnboardingEntryViewController.h"

namespace kuldar {

class Button;
class PopupViewController;

// The landing page, the first screen after the splash: is the application used at school or at
// home? The answer is remembered, so later launches go straight past this page to that path's
// sign-in choice (in the "No User Data" mode always the home path). It also offers the legal
// terms until they have once been accepted, and tells a user whose session has expired.
class OnboardingLandingViewController : public OnboardingEntryViewController {
    Q_OBJECT
public:
    static inline const QString helpText = QStringLiteral(
        "School:\nUse this option if you are a student or a teacher. Students can access their class assignments with class codes or "
        "accounts. Teachers can manage their classes and explore content. \n\nNote: Students can not create accounts. Teachers need "
        "to create accounts for students or provide them with class codes.\n\nHome:\nUse this option if you are a parent, child, or "
        "general learner who wants to explore Kuldar Quev and program your Kuldar robots. Home users do not have access to class "
        "codes or Clever sign-in. ");

    // The resource bundle's pictures of the two cards.
    static inline const QString schoolPictureName = QStringLiteral("onboarding_school");
    static inline const QString homePictureName = QStringLiteral("onboarding_home");

    explicit OnboardingLandingViewController(QWidget* parent = nullptr);

    Button* helpButton() const { return help_; }
    Button* activityCodeButton() const { return activityCode_; }
    QWidget* classroomView() const { return classroomView_; }
    Button* schoolButton() const { return school_; }
    QWidget* homeView() const { return homeView_; }
    Button* homeButton() const { return home_; }
    PopupViewController* expiredAuthenticationPopup() const { return expiredAuthenticationPopup_; }

    void pressedClassroom();
    void pressedHome();
    void pressedHelp();
    void pressedActivityCode();

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    void goOnFromStoredChoice();
    void performSegueLater(const QString& identifier);
    void showExpiredAuthenticationIfRaised();
    void viewDidLayoutSubviews();
    void fitButtonTitles();

    Button* help_ = nullptr;
    Button* activityCode_ = nullptr;
    QWidget* classroomView_ = nullptr;
    Button* school_ = nullptr;
    QWidget* homeView_ = nullptr;
    Button* home_ = nullptr;
    QPointer<PopupViewController> expiredAuthenticationPopup_;
};

}  // namespace kuldar
