#pragma once

#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace kuldar {

// The activity-code popup, as the screens reach it: the user types the code of an activity, and
// once the code has led to its activity the popup closes and then hands that activity (or none:
// an invalid QVariant) to its completion. Closing it otherwise calls nothing. The classes
// subsystem registers the popup under this storyboard and scene.
class ActivityCodePopupScreen : public ModalViewController {
    Q_OBJECT
public:
    using Completion = std::function<void(const QVariant& activity)>;

    static inline const QString storyboardName = QStringLiteral("Popups");
    static inline const QString sceneIdentifier = QStringLiteral("PopupActivityCodeViewController");

    explicit ActivityCodePopupScreen(QWidget* parent = nullptr);

    // Makes the popup from its scene and pops it out as a card over `presenting`, animated; the
    // completion replaces any earlier one. Nothing (with a warning) without such a scene.
    static void showPopupActivityCodeFrom(ViewController* presenting, Completion completion);

    void setCompletion(Completion completion) { completion_ = std::move(completion); }

protected:
    // Closes the popup, animated, then calls the completion with the activity.
    void finishWithActivity(const QVariant& activity);

private:
    Completion completion_;
    ModalTransitioningDelegate transitioning_;
};

}  // namespace kuldar
