#include "app/shell/startup/NewMainViewController.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"

#include <QLabel>

namespace kuldar {

NewMainViewController::NewMainViewController()
    : StartupPlaceholderScreen(localized(QStringLiteral("Kuldar Quev")),
                               localized(QStringLiteral("The main screens, with your robots, programs and activities, "
                                                        "come in a later version."))) {
    setObjectName(QStringLiteral("NewMainViewController"));
    setTitle(localized(QStringLiteral("Kuldar Quev")));
}

void NewMainViewController::viewDidLoad() {
    StartupPlaceholderScreen::viewDidLoad();
    setupNavigationBar(*this);
}

void NewMainViewController::checkImport() { explainLinks(); }

void NewMainViewController::checkDeepLink() { explainLinks(); }

void NewMainViewController::explainLinks() {
    setMessage(localized(QStringLiteral("Opening programs and links comes with the main screens, in a later version.")));
}

}  // namespace kuldar
