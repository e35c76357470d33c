#pragma once

#include "app/account/signin/OnboardingEntryViewController.h"
#include "app/account/signin/OnboardingType.h"

#include <QList>

#include <optional>

namespace kuldar {

class AccountManager;
class Button;

// The sign-in choice of one landing path. The school path's scene offers a quick start as a
// guest, the students' entry and the teachers' sign-in; the home path's a quick start and the
// sign-in. A choice reached through the landing page passes straight on to the main screens for
// a signed-in account or a guest whose last visit ended there (ChooseLoginPassthrough).
class ChooseLoginViewController : public OnboardingEntryViewController {
    Q_OBJECT
public:
    static inline const QString directMainSegue = QStringLiteral("directMain");
    static inline const QString guestMainSegue = QStringLiteral("guestMain");
    static inline const QString teacherLoginSegue = QStringLiteral("teacherLoginSegue");
    static inline const QString macTeacherLoginSegue = QStringLiteral("macTeacherLoginSegue");
    static inline const QString studentLoginSegue = QStringLiteral("studentEntrySegue");
    static inline const QString homeLoginSegue = QStringLiteral("homeLoginSegue");
    static inline const QString unwindAction = QStringLiteral("unwindToChooseLogin");
    // YES while the user was last on the main screens (the main navigation writes it as it
    // shows), NO from the moment a choice screen shows.
    static inline const QString wasPastLandingScreensKey = QStringLiteral("wasPastLandingScreens");
    static inline const QString schoolHelpText = QStringLiteral(
        "Students:\nUse this option if you are a student and need to access your class assignments with a class code or school login "
        "account. Ask your teacher if you don't know which option to use.\n\nTeachers:\nUse this option to create or sign in with a "
        "teacher account. This will allow you to manage classes and assign activities.\n\nQuick Start:\nUse this option to program "
        "robots and work on activities without signing in. Progress will be saved locally instead of to an account. You can create an "
        "account or sign in at any time while in Quick Start.");
    static inline const QString homeHelpText = QStringLiteral(
        "Sign In:\nUse this option if you are a parent, child, or general learner and need to sign in or create an account.\n\nQuick "
        "Start:\nUse this option to program robots and work on activities without signing in. Progress will be saved locally instead "
        "of to an account. You can create an account or sign in at any time while in Quick Start.");

    explicit ChooseLoginViewController(QWidget* parent = nullptr);

    // Who signs in: the shared account manager unless a test gives its own.
    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    // Set by the scene before the view loads; one of "unspecified", "school", "home" in any
    // letter case selects that path, anything else leaves the path as it was.
    std::optional<QString> presentationTypeName() const { return presentationTypeName_; }
    void setPresentationTypeName(const std::optional<QString>& name);
    ChooseLoginPresentationType presentationType() const { return presentationType_; }
    bool usingPassthrough() const { return usingPassthrough_; }
    void setUsingPassthrough(bool using_) { usingPassthrough_ = using_; }

    Button* helpButton() const { return help_; }
    Button* activityCodeButton() const { return activityCode_; }
    Button* quickStartButton() const { return quickStart_; }
    Button* studentsButton() const { return students_; }
    Button* teachersButton() const { return teachers_; }
    Button* signInButton() const { return signIn_; }
    QWidget* quickStartView() const { return quickStartView_; }
    QWidget* studentsView() const { return studentsView_; }
    QWidget* teachersView() const { return teachersView_; }
    QWidget* loginContainerView() const { return loginContainerView_; }

    void pressedQuickStart();
    void pressedStudents();
    void tappedAtTeacherButton();
    void pressedSignIn();
    void pressedHelp();
    void pressedActivityCode();

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // Each card's width on a screen `screenWidth` wide: its widest where the row fits, a share of
    // the width where it does not, never narrower than a card's text can take.
    static int cardWidthFor(int screenWidth, int cardCount);

signals:
    // The main screens' segues ("directMain", "guestMain"), as they run.
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    void passOnIfDue();
    void performMainSegue(const QString& identifier);
    void signInAsGuest();
    void viewDidLayoutSubviews();
    QList<QWidget*> cardViews() const;

    AccountManager* accounts_ = nullptr;
    std::optional<QString> presentationTypeName_;
    bool usingPassthrough_ = false;
    ChooseLoginPresentationType presentationType_ = ChooseLoginPresentationType::Unspecified;
    Button* help_ = nullptr;
    Button* activityCode_ = nullptr;
    QWidget* quickStartView_ = nullptr;
    QWidget* studentsView_ = nullptr;
    QWidget* teachersView_ = nullptr;
    QWidget* loginContainerView_ = nullptr;
    Button* quickStart_ = nullptr;
    Button* students_ = nullptr;
    Button* teachers_ = nullptr;
    Button* signIn_ = nullptr;
    bool passingOn_ = false;
};

}  // namespace kuldar
