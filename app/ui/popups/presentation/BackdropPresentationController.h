#pragma once

#include "app/platform/PresentationController.h"
#include "app/ui/popups/presentation/BackdropView.h"

#include <QPointer>

namespace kuldar {

// A presentation with a backdrop over its container, under the presented screen: laid in and
// faded in as the presentation begins, faded out with the dismissal, and gone after a completed
// dismissal or a cancelled presentation. A tap on it calls dismiss().
class BackdropPresentationController : public PresentationController {
    Q_OBJECT
public:
    BackdropPresentationController(ViewController* presented, ViewController* presenting, const QColor& color,
                                   const QString& name);
    ~BackdropPresentationController() override;

    void presentationTransitionWillBegin() override;
    void presentationTransitionDidEnd(bool completed) override;
    void dismissalTransitionWillBegin() override;
    void dismissalTransitionDidEnd(bool completed) override;
    void containerViewWillLayoutSubviews() override;

    // What a tap on the backdrop does.
    virtual void dismiss() = 0;
    // Whether that tap does anything now; Escape goes on to the screen when it does not.
    virtual bool tapDoesSomething() const { return true; }
    bool clickOutside() override;

protected:
    // Null when there is none (dropped, or removed).
    BackdropView* backdrop() const { return backdrop_; }
    // Before the presentation begins: nothing will lie behind the screen, and taps outside it
    // go nowhere.
    void dropBackdrop();

private:
    void removeBackdrop();

    QPointer<BackdropView> backdrop_;
};

}  // namespace kuldar
