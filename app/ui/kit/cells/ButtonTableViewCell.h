#pragma once

#include "app/ui/kit/cells/ButtonTableViewCellDelegate.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Button.h"

#include <QPointer>

namespace kuldar {

// The submit row of the sign-up forms: a button on a round container whose colour shows whether
// the form may be sent. The owner enables the button and calls updateButtonContainerView with
// the same flag.
class ButtonTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ButtonTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }

    CircleView* buttonContainerView() const { return buttonContainerView_; }
    void setButtonContainerView(CircleView* view) { buttonContainerView_ = view; }
    Button* submitButton() const { return submitButton_; }
    void setSubmitButton(Button* button) { submitButton_ = button; }
    ButtonTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ButtonTableViewCellDelegate* delegate) { delegate_.set(delegate); }

    // Centres the submit button's title.
    void awakeFromNib() override;
    // The submit button's action: tells the delegate, if there is one.
    void tappedAtSubmitButton();
    // quevStudentLightBlue when the form may be sent, quevGray when not.
    void updateButtonContainerView(bool enabled);

private:
    QPointer<CircleView> buttonContainerView_;
    QPointer<Button> submitButton_;
    WeakDelegate<ButtonTableViewCellDelegate> delegate_;
};

}  // namespace kuldar
