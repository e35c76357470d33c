#pragma once

#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QPointer>

namespace kuldar {

// The name row of the full sign-up forms: up to three bordered fields in a column. Its three
// configurations set each field's placeholder and tag (which the forms read): a learner's
// first name 0, last name 1 and user name 2; an account holder's first name 0, user name 2 and
// e-mail 3; or an educator's school or organization name 7 alone. On a tablet or the desktop the
// column has a fixed width, or for the single field one in proportion to the row.
class InfoFormTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int firstNameTag = 0;
    static constexpr int lastNameTag = 1;
    static constexpr int userNameTag = 2;
    static constexpr int emailTag = 3;
    static constexpr int schoolOrOrganizationTag = 7;
    static constexpr int containerStackViewWidth = 480;
    static constexpr double containerStackViewProportion = 0.8;

    explicit InfoFormTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    BorderedTextFieldView* firstNameView() const { return firstNameView_; }
    BorderedTextFieldView* lastNameView() const { return lastNameView_; }
    BorderedTextFieldView* userNameView() const { return userNameView_; }
    QWidget* containerStackView() const { return containerStackView_; }
    void setOutlets(BorderedTextFieldView* firstName, BorderedTextFieldView* lastName, BorderedTextFieldView* userName,
                    QWidget* containerStackView);

    // Which of the column's two width rules is in force.
    bool isContainerStackViewWidthConstraintActive() const { return fixedWidthActive_; }
    bool isContainerStackViewProportionWidthConstraintActive() const { return proportionalWidthActive_; }

    void awakeFromNib() override;
    void updateConfigForTextFieldsForTypeAccount(bool accountHolder);
    void updateConfigForTextFieldsForAdditionalInfo();

protected:
    void layoutSubviews() override;

private:
    void setUpFirstNameField();
    void setWidthRules(bool fixed, bool proportional);

    QPointer<BorderedTextFieldView> firstNameView_;
    QPointer<BorderedTextFieldView> lastNameView_;
    QPointer<BorderedTextFieldView> userNameView_;
    QPointer<QWidget> containerStackView_;
    bool fixedWidthActive_ = true;
    bool proportionalWidthActive_ = false;
};

}  // namespace kuldar
