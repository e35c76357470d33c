#pragma once

#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewController.h"

#include <QPointer>

namespace kuldar {

// A popup that shows another screen inside its card (the "Container" scene). The card takes the
// screen's preferred height; a screen that adopts PopupContainerProtocol can resize the card
// (which keeps its centre) and close it, after which the popup's dismissClosure runs.
class PopupViewControllerContainer : public PopupViewController {
    Q_OBJECT
public:
    explicit PopupViewControllerContainer(QWidget* parent = nullptr);

    // Outlets, held weakly; the scene sets them.
    QWidget* containerView() const { return containerView_; }
    void setContainerView(QWidget* view) { containerView_ = view; }
    LayoutConstraint* containerHeightConstraint() const { return containerHeightConstraint_; }
    void setContainerHeightConstraint(LayoutConstraint* constraint) { containerHeightConstraint_ = constraint; }

    // Kept only: the container never calls it.
    Completion completionClosure() const { return completionClosure_; }
    void setCompletionClosure(Completion closure) { completionClosure_ = std::move(closure); }
    // Runs after the popup has gone away at its content's request.
    Completion dismissClosure() const { return dismissClosure_; }
    void setDismissClosure(Completion closure) { dismissClosure_ = std::move(closure); }

    // Takes `content` in as a child screen (none: an empty card). Call once, before showing.
    void configureWith(ViewController* content, Completion completion, Completion dismiss);

    // The fitted height of the card, without the base's 10 points, at most 0.9 of the key window.
    double preferredHeight() const override;
    // The base's width, but no wider than the content asks to be (its preferred width, when it
    // names one): the card is the content's size, not a wider frame around it.
    double preferredWidth() const override;

protected:
    void viewWillAppear(bool animated) override;

private:
    void resizeContent(double height);

    QPointer<ViewController> content_;
    QPointer<QWidget> containerView_;
    QPointer<LayoutConstraint> containerHeightConstraint_;
    Completion completionClosure_;
    Completion dismissClosure_;
};

}  // namespace kuldar
