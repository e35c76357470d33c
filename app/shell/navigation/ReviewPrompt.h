#pragma once

#include "app/ui/alerts/ReviewDelegate.h"
#include "app/ui/alerts/ReviewView.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace kuldar {

class ViewController;

// The review prompt of a main screen: the bar that slides up into its place in the host, the
// rating and feedback offers its answers lead to, the feedback mail, and the review recorded as
// done when the bar goes. The main tab screen puts it over its tab bar, the navigation container
// at the foot of its content. The bar is made each time it shows.
class ReviewPrompt : public QObject, public ReviewDelegate {
    Q_OBJECT
public:
    // The bar's place in the host, worked out afresh at each layout.
    using Place = std::function<QRect()>;

    // The offers are presented over `screen`; the bar is a child of `host`.
    ReviewPrompt(ViewController& screen, QWidget* host, Place place);

    // Slides the bar in; nothing while it is shown.
    void show();
    // Slides the bar out, then records the review as done.
    void dismiss();
    ReviewView* view() const { return view_; }
    // Keeps a shown bar in its place (after the host was resized).
    void layout();

    void reviewViewAcceptTapped() override;
    void reviewViewDeclineTapped() override;

private:
    void openFeedbackMail();
    QPoint hiddenPosition() const;

    ViewController& screen_;
    QWidget* host_;
    Place place_;
    QPointer<ReviewView> view_;
    bool closing_ = false;
};

}  // namespace kuldar
