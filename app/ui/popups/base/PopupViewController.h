#pragma once

#include "app/platform/EscapeClosable.h"
#include "app/platform/ForwardingTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace kuldar {

class AnimationRun;

// The base of every popup: a card as wide as the device asks and as high as its content, both
// capped at nine tenths of the key window. It comes on screen one of two ways:
// - laid over a host widget (showFromWindowAnimated: the key window) with its own black dimming
//   below it, sliding in from the host's right edge; dismissViewAnimated collapses it;
// - presented over a screen with the pop-out (showFromViewController), growing out of the
//   sender; dismiss() ends that presentation.
// Either way the popup hears viewWillAppear ... viewDidDisappear once per showing.
//
// Ownership: laid over a host, the popup is the host's child widget until it is taken away; then
// it goes back to the parent it had before (none: the caller's). Whoever shows it that way keeps
// a QPointer and deletes it when done. Presented, it belongs to the presentation and is deleted
// after its dismissal.
//
// Main thread only.
class PopupViewController : public ModalViewController, public ForwardingTransitioningDelegate, public EscapeClosable {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 9;
    static constexpr double entranceDuration = 0.2;
    static constexpr double collapseDuration = 0.1;

    explicit PopupViewController(QWidget* parent = nullptr);
    ~PopupViewController() override;

    // A popup of class T made and set up the way its scene makes it: built, then awoken, so its
    // outlets and first preferred content size are there before any configuration.
    template <typename T, typename... Args>
    static T* make(Args&&... args) {
        auto* popup = new T(std::forward<Args>(args)...);
        popup->awakeFromNib();
        return popup;
    }
    // Its own transitioning delegate, the custom presentation style, and the view loaded.
    virtual void awakeFromNib();

    ModalTransitioningDelegate& modalTransitioningDelegate() { return modalTransitioningDelegate_; }
    // The black dimming made by the last showing over a host; none before, and once removed.
    virtual QWidget* dimmingView() const { return dimmingView_; }
    virtual void setDimmingView(QWidget* view) { dimmingView_ = view; }
    static QColor dimmingColor();

    // 450 on a tablet (300 on a phone), at most 0.9 of the key window's width (0 without one).
    virtual double preferredWidth() const;
    // The content's smallest height plus 10, at most 0.9 of the key window's height.
    virtual double preferredHeight() const;
    // Sets preferredContentSize to the two above, fractions dropped.
    virtual void calculatePreferredContentSize();

    // Pop-out over `controller`, growing out of `sender` when it is a widget, else out of the
    // controller's middle. A tap on the dimming does nothing.
    virtual void showFromViewController(ViewController* controller, bool animated = true, QObject* sender = nullptr,
                                        Completion completion = {});
    // Over the key window; without one nothing is shown and the completion never runs.
    virtual void showFromWindowAnimated(bool animated = true, Completion completion = {});
    // Over `view`, in 0.2 s whatever `animated` says; the completion runs when the card is in.
    virtual void showFromView(QWidget* view, bool animated = true, Completion completion = {});

    // Runs first when the popup is taken away from its host; subclasses empty their content.
    virtual void willDisappear() {}
    // Takes the popup away the way it came, without completion.
    using ViewController::dismiss;
    virtual void dismiss();
    // Collapses a popup laid over a host in 0.1 s, removes it and its dimming, then queues the
    // completion on the main queue.
    virtual void dismissViewAnimated(bool animated = true, Completion completion = {});
    // A popup whose close button only closes it closes on Escape too, over a host or popped out;
    // one that waits for an answer does not. Off by default.
    void setDismissesOnEscape(bool dismisses) { dismissesOnEscape_ = dismisses; }
    bool dismissesOnEscape() const { return dismissesOnEscape_; }
    bool escapePressed() override;

protected:
    // The popup itself is the transitioning delegate of its pop-out; for another screen it asks
    // that screen's own delegate.
    const ViewController* forwardingScreen() const override { return this; }
    TransitioningDelegate* ownTransitioningDelegate() override { return &modalTransitioningDelegate_; }

    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The height the content needs at its smallest.
    virtual double fittedHeight() const;
    // The interface style the popup shows in: its window's, else the key window's.
    InterfaceStyle interfaceStyle() const;
    // After the interface style changed: subclasses take their colours again.
    virtual void styleDidChange() {}
    // Centred in the widget it is shown in.
    void centreInParent();

private:
    void removeFromHost();

    ModalTransitioningDelegate modalTransitioningDelegate_;
    QPointer<QWidget> dimmingView_;
    QPointer<QWidget> host_;
    QPointer<QWidget> restingParent_;
    std::shared_ptr<AnimationRun> entrance_;
    std::shared_ptr<AnimationRun> collapse_;
    bool dismissesOnEscape_ = false;
};

}  // namespace kuldar
