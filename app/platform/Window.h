#pragma once

#include "app/platform/TraitCollection.h"

#include <QPointer>
#include <QWidget>

namespace kuldar {

class PresentationStack;
class ViewController;

// A top-level window: it hosts the root screen, with the presented screens laid over it, and
// drives their appearance when it is shown or hidden. A shown window counts as the key window.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The window owns its root; a replaced root is deleted once it has disappeared.
    void setRootViewController(ViewController* root);
    ViewController* rootViewController() const;

    // The window last made key while it is shown, else the first shown window, or null when none
    // is shown.
    static Window* keyWindow();
    // Shows the window on top of its siblings and makes it the key window until it is hidden.
    void makeKeyAndVisible();
    // Every window of the application, top-level or laid inside another, oldest first.
    static QList<Window*> allWindows();
    // The system's style: Qt 6.4 has no colour-scheme query, so the palette's window colour tells.
    static InterfaceStyle systemUserInterfaceStyle();
    bool isKeyWindow() const { return isVisible(); }

    // Unspecified follows the system's style.
    void setOverrideUserInterfaceStyle(InterfaceStyle style);
    InterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
    TraitCollection traitCollection() const;
    // Hands the current traits to every screen of the window again (after a switch in tests);
    // when they changed, every widget of the window then receives traitChangeEventType().
    void refreshTraits();

    PresentationStack& presentations() { return *presentations_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<ViewController*> visibleControllers() const;
    void transitionVisible(bool appearing);

    QPointer<ViewController> root_;
    PresentationStack* presentations_;
    InterfaceStyle overrideStyle_ = InterfaceStyle::Unspecified;
    TraitCollection deliveredTraits_;
};

}  // namespace kuldar
