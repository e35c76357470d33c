#pragma once

#include "app/account/signup/screens/SignUpBaseViewController.h"

#include <QDate>

namespace kuldar {

class SolidButton;

// Said to a learner the service counts as a young one: a parent or guardian must approve the
// account. "Continue" goes on to the under-13 form with the birth date picked; "Go Back" returns
// to the date.
class UnderAgeWarningViewController : public SignUpBaseViewController {
    Q_OBJECT
public:
    static inline const QString createLearnerAccountSegue = QStringLiteral("createLearnerAccount");

    explicit UnderAgeWarningViewController(QWidget* parent = nullptr);

    const QDate& learnerBirthdate() const { return learnerBirthdate_; }
    void setLearnerBirthdate(const QDate& date) { learnerBirthdate_ = date; }
    SolidButton* continueButton() const { return continueButton_; }
    SolidButton* backButton() const { return backButton_; }

    void continueTapped();
    void goBackTapped();
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

signals:
    void performedSegue(const QString& identifier);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QDate learnerBirthdate_;
    SolidButton* continueButton_;
    SolidButton* backButton_;
};

}  // namespace kuldar
