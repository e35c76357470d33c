// The editor screen's more-options answers, the camera recorder, links and the segues it prepares.
#include "app/program/editor/EditorViewController.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UrlOpener.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/program/editor/CameraPermissions.h"
#include "app/program/editor/CanvasVideoRecorder.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/VWWebBrowserViewController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/WebBrowserViewController.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

namespace {
// openURL fills the segue's sender map under these keys and prepareForSegue reads it back, so both
// must use the same ones; a missed key would read as an empty title or address.
const QString urlKey = QStringLiteral("url");
const QString titleKey = QStringLiteral("title");
}  // namespace

void EditorViewController::cameraOptionSelected() {
    cancelEditing();
    const QPointer<EditorViewController> self(this);
    // The screen may be closed while the permission answer is awaited, so a QPointer travels
    // through both callbacks and is tested only on the main queue, where the screen lives.
    services_.camera->hasCameraPermissions([self](const std::optional<QString>& missing) {
        // The answer may come on any thread; the screen is shown from the main queue.
        MainQueue::shared().post([self, missing] {
            if (self) self->showCameraWithPermission(missing);
        });
    });
}

void EditorViewController::showCameraWithPermission(const std::optional<QString>& missing) {
    // An empty optional means no permission is missing; otherwise its text becomes the alert's
    // title.
    if (!missing) {
        showVideoRecorder();
        return;
    }
    CameraPermissions* camera = services_.camera;
    // The action captures the camera service alone and not the screen, so it needs nothing from
    // the editor when it is tapped.
    auto settings = AlertAction::actionWithTitle(localized(QStringLiteral("Open Settings")), AlertAction::Default, [camera] {
        if (!camera->openApplicationSettings()) qWarning("This desktop has no settings panel for the camera to open");
    });
    GenericAlertViewController::genericAlertControllerWithTitle(
        *missing, localized(QStringLiteral("You can enable access in Privacy Settings.")), {}, std::move(settings),
        AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel))
        ->showFromViewController(this, nullptr);
}

void EditorViewController::showVideoRecorder() {
    ViewController* screen = SceneRegistry::shared().instantiate(storyboardName, CanvasVideoRecorder::sceneIdentifier);
    auto* recorder = dynamic_cast<CanvasVideoRecorder*>(screen);
    if (!recorder) {
        // Only a build without the recorder's scene gets here.
        qWarning("The camera recorder's scene is not registered");
        delete screen;
        return;
    }
    // The recorder is remembered before it is presented, because presenter, handleError and the
    // run button updates find it through this pointer. As a QPointer it clears itself when the
    // recorder is destroyed. The delegate, program and start time are likewise set before
    // presenting, so the recorder has them when it appears.
    videoRecorder_ = screen;
    recorder->setDelegate(this);
    recorder->setProgram(program_);
    recorder->setStartTime(sessionStart_);
    recorder->presentInWindow();
}

CanvasVideoRecorder* EditorViewController::videoRecorderViewController() const {
    // The cast gives null both before a recorder was ever shown and after it was destroyed, so
    // callers need just one null test.
    return dynamic_cast<CanvasVideoRecorder*>(videoRecorder_.data());
}

bool EditorViewController::isVideoRecorderPresented() const {
    const CanvasVideoRecorder* recorder = videoRecorderViewController();
    // A recorder that exists but is not up counts as absent here, which keeps alerts from being
    // shown over a screen the user cannot see.
    return recorder && recorder->isPresented();
}

ViewController& EditorViewController::presenter() {
    CanvasVideoRecorder* recorder = isVideoRecorderPresented() ? videoRecorderViewController() : nullptr;
    return recorder ? recorder->recorderScreen() : *this;
}

void EditorViewController::updateVideoRecorderButtonState(bool readyToStart) {
    // Tests only that the recorder exists, not that it is presented, so its button follows the
    // run's state in either case.
    if (CanvasVideoRecorder* recorder = videoRecorderViewController()) recorder->updateRunButtonState(readyToStart);
}

void EditorViewController::sensorDataOptionSelected() {
    cancelEditing();
    performSegue(sensorDataSegue);
}

void EditorViewController::textCodeOptionSelected() {
    cancelEditing();
    if (editorBridge_) editorBridge_->showCode();
}

void EditorViewController::helpOptionSelected() {
    cancelEditing();
    if (editorBridge_) editorBridge_->showHelp();
}

void EditorViewController::reformatCodeOptionSelected() {
    cancelEditing();
    if (editorBridge_) editorBridge_->reformatCode();
}

void EditorViewController::resetViewOptionSelected() {
    cancelEditing();
    if (editorBridge_) editorBridge_->resetView();
}

std::optional<QString> EditorViewController::helpScreenTitle() const {
    // Without a program the value is -1, which falls to the default and gives no title, as an
    // unknown type does.
    switch (program_ ? program_->programTypeValue() : -1) {
    case 0: return localized(QStringLiteral("Block Canvas Help"));
    case 1: return localized(QStringLiteral("Draw Canvas Help"));
    case 2: return localized(QStringLiteral("Text Canvas Help"));
    default: return std::nullopt;
    }
}

void EditorViewController::openURL(const QUrl& url, const QString& title) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        // The segue's sender carries the address and title to prepareForSegue, which hands them to
        // the browser before it is shown.
        performSegue(canvasWebSegue, QVariantMap{{urlKey, url}, {titleKey, title}});
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("mailto")) {
        UrlOpener::shared().open(url);
    } else {
        // An address without a scheme ends here too, since its scheme is the empty string.
        qWarning("The editor page's link of the scheme \"%s\" is not opened", qPrintable(scheme));
    }
}

void EditorViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    auto* navigation = qobject_cast<UINavigationController*>(segue.destination());
    ViewController* top = navigation ? navigation->topViewController() : nullptr;
    // Both segues handled below lead to a navigation controller whose top screen is the one to set
    // up; with any other destination there is nothing to fill in. The sensor data segue matches
    // neither branch and gets just the base class's preparation.
    if (!top) return;
    if (segue.identifier() == canvasWebSegue) {
        const QVariantMap link = sender.toMap();
        top->setTitle(link.value(titleKey).toString());
        if (auto* browser = qobject_cast<WebBrowserViewController*>(top)) browser->setDefaultURL(link.value(urlKey).toUrl());
    } else if (segue.identifier() == virtualWorldSegue) {
        if (auto* browser = qobject_cast<VWWebBrowserViewController*>(top)) {
            // For this segue the sender is the program's code as a plain string, as
            // onRequestedCode passes it, and not a map.
            browser->setCode(sender.toString());
            // Makes this screen the browser's delegate, through which its reports come back here.
            browser->setDelegate(this);
            services_.analytics->trackScreen(browser->analyticsScreenTitle());
        }
    }
}

}  // namespace kuldar
