#pragma once

#include "app/platform/PresentationController.h"

#include <QPointer>

namespace kuldar {

// A card of the presented screen's preferred size next to its anchor (below it when there is
// room, else above), kept inside the window; a click outside the card dismisses it.
class PopoverPresentationController : public PresentationController {
    Q_OBJECT
public:
    static constexpr int margin = 8;

    using PresentationController::PresentationController;

    void presentationTransitionWillBegin() override;
    void containerViewWillLayoutSubviews() override;
    QRect frameOfPresentedViewInContainerView() const override;
    bool clickOutside() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> backdrop_;
};

}  // namespace kuldar
