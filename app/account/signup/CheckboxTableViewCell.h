#pragma once

#include "app/account/signup/CheckboxTableViewCellDelegate.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

class AttributedLabelUrlOpener;

// An agreement row of the sign-up forms: a check box (its selected state is the checked state),
// a title and a message whose links (terms, privacy policies) open in the browser. The owner
// writes the texts and the links; the cell only toggles the box and tells its delegate.
class CheckboxTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit CheckboxTableViewCell(QWidget* parent = nullptr);

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    Button* checkBoxButton() const { return checkBoxButton_; }
    QLabel* titleLabel() const { return titleLabel_; }
    AttributedLabel* messageLabel() const { return messageLabel_; }
    void setOutlets(Button* checkBoxButton, QLabel* titleLabel, AttributedLabel* messageLabel);
    CheckboxTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CheckboxTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // Links in quevAzure, underlined (not underlined while pressed); the cell opens them.
    void awakeFromNib() override;
    // The check box's action: toggles it, then tells the delegate.
    void tappedAtCheckBoxButton();

private:
    QPointer<Button> checkBoxButton_;
    QPointer<QLabel> titleLabel_;
    QPointer<AttributedLabel> messageLabel_;
    WeakDelegate<CheckboxTableViewCellDelegate> delegate_;
    AttributedLabelUrlOpener* linkOpener_;
};

}  // namespace kuldar
