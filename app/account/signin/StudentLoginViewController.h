#pragma once

#include "app/account/signin/OnboardingEntryViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include <QList>

namespace kuldar {

class Button;
class StateColorButton;
class TextField;

// The students' entry of the school path: a class code from the teacher (at most six characters,
// sent as typed to the class-code sign-in), or a sign-in with a student account.
class StudentLoginViewController : public OnboardingEntryViewController {
    Q_OBJECT
public:
    static inline const QString rurorivadSegue = QStringLiteral("studentRurorivad");
    static inline const QString studentLoginSegue = QStringLiteral("studentLoginSegue");
    static inline const QString macStudentLoginSegue = QStringLiteral("macStudentLoginSegue");
    static inline const QString helpText = QStringLiteral(
        "Class Code:\nUse this option if you are a student and have been given a 6 character class code to access your class "
        "assignments. You can work on assigned activities, program your robots, and share your programs with your class. \n\nAfter "
        "you enter your class code, select your name from the class list. If you need help, ask your teacher. \n\nAccount Sign "
        "In:\nUse this option to access your assignments and save progress with an account. Ask your teacher for help if you don't "
        "know your login information.");
    static constexpr double borderWidth = 2;

    explicit StudentLoginViewController(QWidget* parent = nullptr);
    ~StudentLoginViewController() override;

    Button* helpButton() const { return help_; }
    Button* activityCodeButton() const { return activityCode_; }
    StateColorButton* enterButton() const { return enter_; }
    TextField* classCodeTextField() const { return classCode_; }
    QWidget* classCodeTextFieldBorder() const { return border_; }
    Button* signInButton() const { return signIn_; }
    QWidget* classCodesView() const { return classCodesView_; }
    QWidget* signInView() const { return signInView_; }
    ManagedFeaturePopupService* managedFeaturePopup() const { return managedFeaturePopup_; }

    // The field's delegate: whether replacing `length` units from `start` by `replacement` may
    // happen (the field itself asks the same of every edit, paste included).
    bool shouldChangeCharacters(int start, int length, const QString& replacement) const;
    void editingChanged();
    // Enter: the class code goes on, unless the device's management has switched it off.
    void pressedEnter();
    bool shouldPerformSegue(const QString& identifier);
    void pressedSigninButton();
    void pressedHelp();
    void pressedActivityCode();

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    QWidget* buildClassCodeCard();
    QWidget* buildSignInCard();
    void viewDidLayoutSubviews();
    void stopObservingKeyboard();

    Button* help_ = nullptr;
    Button* activityCode_ = nullptr;
    StateColorButton* enter_ = nullptr;
    TextField* classCode_ = nullptr;
    QWidget* border_ = nullptr;
    Button* signIn_ = nullptr;
    QWidget* classCodesView_ = nullptr;
    QWidget* signInView_ = nullptr;
    QPointer<ManagedFeaturePopupService> managedFeaturePopup_;
    QList<NotificationCenter::Token> keyboardObservers_;
};

}  // namespace kuldar
