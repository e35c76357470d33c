#pragma once

#include "app/ui/kit/cells/ButtonCellDelegate.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Button.h"

#include <QPointer>

namespace kuldar {

// A grid item that is one pill-shaped button (the filter screen's choices): the button is
// rounded to half its height after every change of size. Its layout is registered as
// "ButtonCell".
class ButtonCell : public CollectionViewCell {
    Q_OBJECT
public:
    explicit ButtonCell(QWidget* parent = nullptr) : CollectionViewCell(parent) {}

    Button* button() const { return button_; }
    void setButton(Button* button) { button_ = button; }
    ButtonCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ButtonCellDelegate* delegate) { delegate_.set(delegate); }

    // The button's action: tells the delegate, if there is one.
    void buttonPressed();

protected:
    void layoutSubviews() override;

private:
    QPointer<Button> button_;
    WeakDelegate<ButtonCellDelegate> delegate_;
};

}  // namespace kuldar
