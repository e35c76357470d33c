// What the main tab screen opens from outside: pending deep links and the newest announcement.
#include "app/shell/navigation/MainViewController.h"

#include "app/content/messages/MessageManager.h"
#include "app/content/records/MessageModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/shell/navigation/AnnouncementRule.h"
#include "app/shell/navigation/DeepLinkWebPage.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/shell/navigation/PopupClosedWatcher.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

// With no link pending this returns before anything on screen changes. Otherwise it clears what is
// presented, shows the loading indicator and waits for the target. A loaded target goes to
// openDeepLinkTarget and a failed load is shown as an error.
void MainViewController::checkDeepLink() {
    MainScreenServices& services = MainScreenServices::shared();
    if (!services.hasDeepLink()) return;
    closePresentedViewControllers();
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    Futures::handleToEnd(
        services.loadDeepLink(), this,
        [this](const DeepLinkTarget& target) {
            // The indicator goes before the target is looked at, because a target of kind Other
            // opens nothing that would cover or replace it.
            dismissHud(*this);
            openDeepLinkTarget(target);
        },
        [this](const Error& error) { showError(*this, error); });
}

void MainViewController::openDeepLinkTarget(const DeepLinkTarget& target) {
    switch (target.kind) {
    case DeepLinkTarget::Kind::Program:
        performSegue(programDetailsSegue, target.model);
        return;
    case DeepLinkTarget::Kind::Activity:
    // A challenge uses the same segue as an activity, so the details screen has to accept either
    // model.
    case DeepLinkTarget::Kind::Challenge:
        performSegue(activityDetailsSegue, target.model);
        return;
    case DeepLinkTarget::Kind::Url:
        DeepLinkWebPage::open(*this, target.url);
        return;
    case DeepLinkTarget::Kind::Other:
        return;
    }
}

void MainViewController::loadAnnouncements() {
    MessageManager& messages = MessageManager::shared();
    QPointer<MainViewController> self(this);
    // The callback is set before loading starts, so a quick answer finds it in place. The manager
    // is shared and can outlive this screen, hence the weak pointer.
    messages.setOnLoaded([self](const MessageList& list) {
        if (!self) return;
        if (const std::shared_ptr<MessageModel> next = AnnouncementRule::firstToShow(list)) self->showMessagePopup(next);
    });
    messages.loadMessagesWithNewOnly(true, true);
}

// A null message, or one the factory makes no popup for, ends here without being marked as shown.
void MainViewController::showMessagePopup(const std::shared_ptr<MessageModel>& message) {
    if (!message) return;
    PopupViewControllerAnimation* popup = PopupFactory::messagePopupWith(*message);
    if (!popup) return;
    QPointer<MainViewController> self(this);
    // The message is marked when its popup closes, not when it opens, and only if this screen
    // still exists by then.
    new PopupClosedWatcher(popup, [self, message] {
        if (self) self->deleteMessage(message);
    });
    popup->showFromWindowAnimated(true);
}

// Despite the name, no delete request is made here: the message is only marked as shown through
// AnnouncementRule.
void MainViewController::deleteMessage(const std::shared_ptr<MessageModel>& message) {
    MessageManager& messages = MessageManager::shared();
    // Takes the place of whatever an earlier screen left to hear of deletions.
    const MessageManager::DeletedBlock replacingAnEarlierCallback = [](const std::shared_ptr<MessageModel>&) {};
    messages.setOnDeleted(replacingAnEarlierCallback);
    AnnouncementRule::markShown(message);
}

}  // namespace kuldar
