/*
 * Shows a placeholder screen with a settings button in its bar, and answers requests to open a
 * program file or a link with a change of message. Both requests end in explainLinks(), which does
 * not look at what was to be opened.
 */
#include "app/shell/startup/NewMainViewController.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QPointer>

#include <QLabel>

namespace kuldar {

NewMainViewController::NewMainViewController()
    : StartupPlaceholderScreen(localized(QStringLiteral("Kuldar Quev")),
                               localized(QStringLiteral("The main screens, with your robots, programs and activities, "
                                                        "come in a later version."))) {
    setObjectName(QStringLiteral("NewMainViewController"));
    setTitle(localized(QStringLiteral("Kuldar Quev")));
    // The top bar's settings button, until the main navigation container brings its own.
    QPointer<NewMainViewController> self(this);
    // The handler holds a QPointer and not the bare screen, so a press that comes after the screen
    // is gone does nothing.
    auto* settings = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("settings")).pixmap(), [self] {
        if (self) self->performSegue(settingsSegue);
    });
    settings->setObjectName(QStringLiteral("settingsButton"));
    navigationItem()->setRightItems({settings});
}

void NewMainViewController::viewDidLoad() {
    StartupPlaceholderScreen::viewDidLoad();
    setupNavigationBar(*this);
}

void NewMainViewController::checkImport() { explainLinks(); }

void NewMainViewController::checkDeepLink() { explainLinks(); }

// The new text replaces the one given to the constructor for good: nothing in this class sets the
// first one again.
void NewMainViewController::explainLinks() {
    setMessage(localized(QStringLiteral("Opening programs and links comes with the main screens, in a later version.")));
}

}  // namespace kuldar
