#include "app/ui/alerts/LinkNoticeAlert.h"

#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/controller/LinkOpener.h"

#include <QWidget>

namespace kuldar {

namespace {

// The screen of the link, or, for a word that comes later (no browser took the page) or from no
// screen, the screen on top of the key window: an alert with nothing to show from would go unseen.
ViewController* screenFor(QWidget* near) {
    for (QWidget* widget = near; widget; widget = widget->parentWidget())
        if (auto* screen = qobject_cast<ViewController*>(widget)) return screen;
    Window* window = Window::keyWindow();
    ViewController* screen = window ? window->rootViewController() : nullptr;
    while (screen && screen->presentedViewController()) screen = screen->presentedViewController();
    return screen;
}

}  // namespace

void LinkNoticeAlert::install() {
    LinkOpener::installNotice([](QWidget* near, const QString& title, const QString& message) {
        auto* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
            title, message, nullptr, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
        alert->showFromViewController(screenFor(near), near);
    });
}

}  // namespace kuldar
