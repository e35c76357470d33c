// What the main tab screen opens from outside: pending deep links and the newest announcement.
#include "app/shell/navigation/MainViewController.h"

#include "app/content/messages/MessageManager.h"
#include "app/content/records/MessageModel.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/shell/config/ConfigManager.h"
#include "app/shell/navigation/MainScreenServices.h"
#include "app/shell/ui/ViewControllerAlerts.h"
#include "app/shell/ui/ViewControllerHud.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include <QEvent>
#include <QLoggingCategory>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(linkLog, "kuldar.main.links")

// A deep link's web address leaves the application only when it is one of the maker's own
// secure pages: the link came from outside and could name anything.
bool isProductPage(const QUrl& url) {
    if (url.scheme() != QLatin1String("https")) return false;
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    const QString host = url.host().toLower();
    for (const QString& allowed : {sites.productHost, sites.educationHost, sites.supportHost})
        if (!allowed.isEmpty() && host == allowed.toLower()) return true;
    return false;
}

// Runs `closed` once, when the popup is taken off the screen.
class PopupClosedWatcher : public QObject {
public:
    PopupClosedWatcher(QWidget* popup, std::function<void()> closed) : QObject(popup), closed_(std::move(closed)) {
        popup->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) shown_ = true;
        if (event->type() == QEvent::Hide && shown_ && closed_) {
            auto closed = std::move(closed_);
            closed_ = nullptr;
            closed();
            watched->deleteLater();
        }
        return false;
    }

private:
    std::function<void()> closed_;
    bool shown_ = false;
};
}  // namespace

void MainViewController::checkDeepLink() {
    MainScreenServices& services = MainScreenServices::shared();
    if (!services.hasDeepLink()) return;
    closePresentedViewControllers();
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    services.loadDeepLink()
        .then(this,
              [this](const DeepLinkTarget& target) {
                  dismissHud(*this);
                  openDeepLinkTarget(target);
              })
        .onFailed(this, [this](const Error& error) { showError(*this, error); });
}

void MainViewController::openDeepLinkTarget(const DeepLinkTarget& target) {
    switch (target.kind) {
    case DeepLinkTarget::Kind::Program:
        performSegue(programDetailsSegue, target.model);
        return;
    case DeepLinkTarget::Kind::Activity:
    case DeepLinkTarget::Kind::Challenge:
        performSegue(activityDetailsSegue, target.model);
        return;
    case DeepLinkTarget::Kind::Url:
        if (isProductPage(target.url))
            showLeavingAppWarningWithURL(*this, target.url, nullptr);
        else
            qCWarning(linkLog) << "A deep link led to an address outside the product's sites; not opened";
        return;
    case DeepLinkTarget::Kind::Other:
        return;
    }
}

void MainViewController::loadAnnouncements() {
    MessageManager& messages = MessageManager::shared();
    QPointer<MainViewController> self(this);
    messages.setOnLoaded([self](const MessageList& list) {
        if (!self || list.isEmpty()) return;
        const std::shared_ptr<MessageModel> first = list.first();
        const bool show = MainScreenServices::shared().isLoggedIn() ||
                          (first->id() && !MessageManager::shared().hasMessageBeenViewed(*first->id()));
        if (show) self->showMessagePopup(first);
    });
    messages.loadMessagesWithNewOnly(true, true);
}

void MainViewController::showMessagePopup(const std::shared_ptr<MessageModel>& message) {
    if (!message) return;
    PopupViewControllerAnimation* popup = PopupFactory::messagePopupWith(*message);
    if (!popup) return;
    QPointer<MainViewController> self(this);
    new PopupClosedWatcher(popup, [self, message] {
        if (self) self->deleteMessage(message);
    });
    popup->showFromWindowAnimated(true);
}

void MainViewController::deleteMessage(const std::shared_ptr<MessageModel>& message) {
    MessageManager& messages = MessageManager::shared();
    messages.setOnDeleted([](const std::shared_ptr<MessageModel>&) {});
    messages.markAsViewedWithMessage(message);
}

}  // namespace kuldar
