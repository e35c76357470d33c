#include "app/ui/alerts/LinkNoticeAlert.h"

#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/controller/LinkOpener.h"

#include <QWidget>

namespace kuldar {

void LinkNoticeAlert::install() {
    LinkOpener::installNotice([](QWidget* near, const QString& title, const QString& message) {
        ViewController* screen = nullptr;
        for (QWidget* widget = near; widget && !screen; widget = widget->parentWidget())
            screen = qobject_cast<ViewController*>(widget);
        auto* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
            title, message, nullptr, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
        alert->showFromViewController(screen, near);
    });
}

}  // namespace kuldar
