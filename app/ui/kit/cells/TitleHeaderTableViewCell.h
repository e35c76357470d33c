#pragma once

#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCellDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// The head row of the sign-up forms: a back button, a title and a message, which the owner fills.
class TitleHeaderTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit TitleHeaderTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    Button* backButton() const { return backButton_; }
    void setBackButton(Button* button) { backButton_ = button; }
    QLabel* titleLabel() const { return titleLabel_; }
    void setTitleLabel(QLabel* label) { titleLabel_ = label; }
    QLabel* messageLabel() const { return messageLabel_; }
    void setMessageLabel(QLabel* label) { messageLabel_ = label; }
    TitleHeaderTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TitleHeaderTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // The back button shows the bundle's back arrow as a template, in the button's tint.
    void awakeFromNib() override;
    // The back button's action: tells the delegate, if there is one.
    void tappedAtBackButton();

private:
    QPointer<Button> backButton_;
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> messageLabel_;
    WeakDelegate<TitleHeaderTableViewCellDelegate> delegate_;
};

}  // namespace kuldar
