#pragma once

#include "app/platform/ViewController.h"
#include "app/ui/kit/bars/NavButtonInfo.h"
#include "app/ui/kit/bars/StackView.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace kuldar {

class NavButton;

// A bar of section buttons in two stacks (top-left and bottom-right): it builds a NavButton for
// every info of its two lists, lays them out, gives the buttons of each level one font size,
// and moves the selection when one is pressed. It knows nothing of sections: the navigation
// container gives it its lists and says which button to select.
//
// Main thread only.
class SectionNavViewController : public ViewController {
    Q_OBJECT
public:
    using Infos = std::optional<QList<NavButtonInfo>>;

    explicit SectionNavViewController(QWidget* parent = nullptr);

    // The scene's stacks; either may be missing, and then that list builds nothing.
    StackView* topLeftStackView() const { return topLeftStackView_; }
    void setTopLeftStackView(StackView* stack) { topLeftStackView_ = stack; }
    StackView* bottomRightStackView() const { return bottomRightStackView_; }
    void setBottomRightStackView(StackView* stack) { bottomRightStackView_ = stack; }
    const Infos& topLeftButtons() const { return topLeftButtons_; }
    const Infos& bottomRightButtons() const { return bottomRightButtons_; }
    // The buttons built now: the first list's, then the second's, in order.
    QList<NavButton*> navButtons() const;

    // Replaces both lists and rebuilds every button (none is selected afterwards).
    virtual void setButtons(const Infos& topLeft, const Infos& bottomRight);
    // Takes every button out of both stacks and builds them again.
    virtual void reloadButtons();
    virtual void loadButtons();
    // Gives the buttons of the level the largest size at which each one's title (the longer word
    // of a two-word title) fits on one line.
    virtual void adjustFontSizes(NavButtonLevel level);
    // Runs the button's action, then (for a selectable button) makes it the only selected one.
    virtual void handlePress(NavButton* button);
    // Presses the first button whose info equals `info` (same name); nothing when none does.
    virtual void selectButton(const NavButtonInfo& info);

    // The target of every button's tap; anything but a NavButton is ignored.
    void pressedButton(QObject* sender);
    bool prefersHomeIndicatorAutoHidden() const { return true; }

protected:
    void viewDidLoad() override;
    // Called once per button, right after it joined its stack, with the number of infos of its
    // list: ties the button's size to the stack's. The plain bar ties nothing.
    virtual void addButtonConstraints(NavButton* button, StackView* stackView, int numButtons);

private:
    void loadList(const Infos& infos, StackView* stack);

    QPointer<StackView> topLeftStackView_;
    QPointer<StackView> bottomRightStackView_;
    Infos topLeftButtons_;
    Infos bottomRightButtons_;
    QList<QPointer<NavButton>> navButtons_;
};

}  // namespace kuldar
