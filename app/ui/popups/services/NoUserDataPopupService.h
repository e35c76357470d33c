#pragma once

#include "app/ui/popups/services/BasePopupService.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"

#include <QPointer>

namespace kuldar {


// Walks the user through switching the "No User Data" mode on: the explanation, the two switches
// (the mode itself and hiding the community activities tab), then a last confirmation. Only
// "ENABLE" on the last one stores anything: the mode on and the tab switch's state, in that
// order; then the final popup is dismissed and the completion runs, once. Cancelling any of the
// three only closes that popup: nothing is stored and nothing is reported. A popup the factory
// could not make stops the exchange there.
class NoUserDataPopupService : public BasePopupService {
    Q_OBJECT
public:
    explicit NoUserDataPopupService(QObject* parent = nullptr);
    ~NoUserDataPopupService() override;

    // The second step's popup while it is up.
    PopupViewControllerPreference* preferencePopupVC() const { return preferencePopupVC_; }

    // Starts afresh with the explanation.
    void show() override;

private:
    void showPreferences();
    void preferencesContinued();
    void showFinalConfirmation(bool disableCommunityActivitiesTab);
    void confirm();

    QPointer<PopupViewControllerPreference> preferencePopupVC_;
};

}  // namespace kuldar
