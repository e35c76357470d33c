#pragma once

#include "app/browse/home/NestedContentHeaderDelegate.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

class Button;
class RefreshButton;

// The header above a row of a nested page: the row's title, and the close (hide the row),
// refresh and QR buttons, whose presses go to the delegate when it answers them. The QR button
// is never shown. Main thread only.
class NestedContentHeaderReusableView : public ReusableCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("NestedContentHeader");
    static constexpr double buttonBorderWidth = 1.0;
    static constexpr double buttonCornerRadius = 5.0;

    explicit NestedContentHeaderReusableView(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    Button* closeButton() const;
    RefreshButton* refreshButton() const;
    Button* qrButton() const;
    NestedContentHeaderDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NestedContentHeaderDelegate* delegate) { delegate_.set(delegate); }

    void awakeFromNib() override;
    virtual void showCloseButton(bool show);
    virtual void showRefreshButton(bool show);
    // The QR button stays hidden whatever it is told.
    virtual void showQRButton(bool show);

    void pressedClose();
    void pressedQRButton();
    void pressedRefresh();

protected:
    bool event(QEvent* event) override;

private:
    void styleButton(Button* button, bool visible);
    void tintCloseButton();

    QPointer<QLabel> titleLabel_;
    QPointer<Button> closeButton_;
    QPointer<RefreshButton> refreshButton_;
    QPointer<Button> qrButton_;
    WeakDelegate<NestedContentHeaderDelegate> delegate_;
};

}  // namespace kuldar
