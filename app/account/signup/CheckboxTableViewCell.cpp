/*
 * Runs an agreement row in a fixed order: the outlets are stored, awakeFromNib styles the
 * message's links and hands them to the link opener, and each later tap flips the box before the
 * delegate hears of it.
 */
#include "app/account/signup/CheckboxTableViewCell.h"

#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/views/Button.h"

namespace kuldar {

CheckboxTableViewCell::CheckboxTableViewCell(QWidget* parent)
    : TableViewCell(parent), linkOpener_(new AttributedLabelUrlOpener(this)) {}

void CheckboxTableViewCell::setOutlets(Button* checkBoxButton, QLabel* titleLabel, AttributedLabel* messageLabel) {
    checkBoxButton_ = checkBoxButton;
    titleLabel_ = titleLabel;
    messageLabel_ = messageLabel;
}

// Only web links are opened: the messages' addresses come from the downloaded configuration.
void CheckboxTableViewCell::awakeFromNib() {
    // The outlets must be set by now, because the label is used without a null check.
    const QColor azure(TrovColor::quevAzure());
    messageLabel_->setLinkStyle({azure, true});
    messageLabel_->setActiveLinkStyle({azure, false});
    linkOpener_->setAsDelegateOf(*messageLabel_);
}

void CheckboxTableViewCell::tappedAtCheckBoxButton() {
    checkBoxButton_->setSelected(!checkBoxButton_->isSelected());
    // Without a delegate the box still toggles.
    if (CheckboxTableViewCellDelegate* delegate = delegate_.get()) delegate->didTapAtCheckBoxButton(*checkBoxButton_, *this);
}

}  // namespace kuldar
