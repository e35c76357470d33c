#pragma once

#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

class QLabel;

namespace kuldar {

class Button;
class SceneRegistry;
class SolidButton;
class TextField;

// The least activity-code popup, until the classes subsystem's own one with its look-up of the
// activity is built: a field and OK. OK (or the return key) with a code closes the popup and
// hands the code as typed to the completion; with an empty field it does nothing. The close
// button closes it without calling anything.
class PopupActivityCodeViewController : public ActivityCodePopupScreen {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 9;

    explicit PopupActivityCodeViewController(QWidget* parent = nullptr);

    // Registers the popup under its storyboard and scene.
    static void registerScene(SceneRegistry& registry);

    TextField* codeTextField() const { return codeTextField_; }
    SolidButton* oKButton() const { return oKButton_; }
    Button* closeButton() const { return closeButton_; }

    void tappedAtOkButton();
    void tappedAtCloseButton();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyStyle();

    QLabel* titleLabel_;
    TextField* codeTextField_;
    SolidButton* oKButton_;
    Button* closeButton_;
};

}  // namespace kuldar
