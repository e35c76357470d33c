#pragma once

#include "app/account/signin/ClassCodeDestination.h"
#include "app/classes/signin/Learner.h"
#include "app/platform/Error.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;

namespace kuldar {

class AccountManager;
class AttributedLabelUrlOpener;
class BorderedTextField;
class Button;
struct ClassDetails;
class RurorivadSignInChain;
class StateColorButton;
class TextField;

// Where a student with a class code signs in: the class behind the code, the student's own name
// picked from its learners or typed as a first name and last initial for a new learner, then the
// class's main screens ("rurorivadMain").
class RurorivadLoginViewController : public AppViewController,
                                     public ClassCodeDestination,
                                     public TableViewDataSource,
                                     public TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString mainSegue = QStringLiteral("rurorivadMain");
    static inline const QString invalidClassCodeText = QStringLiteral(
        "This class code isn't valid. Check with your teacher to make sure you entered the correct class code. ");

    explicit RurorivadLoginViewController(QWidget* parent = nullptr);
    ~RurorivadLoginViewController() override;

    // Who signs in: the shared account manager unless a test gives its own; set before loading.
    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }

    std::optional<QString> ruroRivadCode() const { return ruroRivadCode_; }
    void setRuroRivadCode(const QString& code) override { ruroRivadCode_ = code; }
    std::optional<QString> familyId() const;
    const QList<Learner>& classList() const { return classList_; }
    const std::optional<Learner>& selectedStudent() const { return selectedStudent_; }
    UINavigationController* listViewController() const { return listViewController_; }

    QLabel* classNameLabel() const { return className_; }
    BorderedTextField* firstNameTextField() const { return firstName_; }
    BorderedTextField* initialTextField() const { return initial_; }
    Button* chooseListButton() const { return chooseList_; }
    StateColorButton* enterButton() const { return enter_; }
    QWidget* whiteBackground() const { return whiteBackground_; }
    // The colour of a chosen learner's name on the white card, in either style.
    static QColor chosenNameColor();
    QLabel* lastInitialPlaceholderLabel() const { return initialPlaceholder_; }

    bool isNameInputComplete() const;
    // The name fields' delegate: whether the edit may happen (the fields ask the same of every
    // edit, paste included).
    bool shouldChangeCharacters(TextField* field, int start, int length, const QString& replacement) const;
    void editingChanged(TextField* sender);
    void presentLearnerList();
    void pressedEnter();
    void dismissKeyboard();

    // The learner list's rows and choice.
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

signals:
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void connectChain();
    void applyClassDetails(const ClassDetails& details);
    void classDetailsFailed(const Error& error);
    void showExistingUser(const QString& firstName, const QString& initial);
    void showArchivedClass();
    void goToMainScreens();
    void leave();
    void updateChooseListButton();
    void updateEnterButton();
    void resetTypedName();
    void viewDidLayoutSubviews();
    void layoutChooseListButton();
    void stopObservingKeyboard();

    AccountManager* accounts_ = nullptr;
    RurorivadSignInChain* chain_ = nullptr;
    std::optional<QString> ruroRivadCode_;
    QList<Learner> classList_;
    std::optional<Learner> selectedStudent_;
    QString defaultButtonText_;
    QPointer<UINavigationController> listViewController_;
    std::unique_ptr<AttributedLabelUrlOpener> urlOpener_;
    QList<NotificationCenter::Token> keyboardObservers_;

    QWidget* whiteBackground_;
    QLabel* className_;
    Button* chooseList_;
    BorderedTextField* firstName_;
    BorderedTextField* initial_;
    QLabel* initialPlaceholder_;
    StateColorButton* enter_;
};

}  // namespace kuldar
