// The editor screen's runs: starting through the page's code, saving, the robot manager's reports
// of a run, errors and the animation saving panel.
#include "app/program/editor/EditorViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/program/editor/EditorContentManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/program/editor/CanvasDelegate.h"
#include "app/program/editor/CanvasVideoRecorder.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/EditorRobotManager.h"
#include "app/program/editor/EditorViewControllerBridge.h"
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"
#include "app/robot/RobotManager.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
// Errors of a run the editor routes by code.
constexpr int robotNotConnected = 30001;
constexpr int animationsOverLimits = 30004;
}  // namespace

// Each Start begins with an empty output: what it shows belongs to this run.
void EditorViewController::startProgram() {
    // Starting takes two steps: this method prepares the robot's heading, turns the recorder's run
    // button off and asks the page for its code; the run itself begins in onRequestedCode once the
    // page answers. resetState turns the button on again when the run stops or fails.
    services_.robot->initializeRobotHeadingForProgram();
    updateVideoRecorderButtonState(false);
    if (!editorBridge_) return;
    // The output is cleared before the code is requested, so nothing the new run writes can be
    // wiped by the clearing.
    editorBridge_->clearProgramOutput();
    editorBridge_->requestCode();
}

// Only asks the robot manager to stop; the controls are put back by resetState when programDidStop
// reports the end.
void EditorViewController::stopProgram() { services_.robot->stopProgram(); }

void EditorViewController::onRequestedCode(const QString& code) {
    if (delegate_) delegate_->setStartButtonUserInteractionEnabled(true);
    // All three conditions must hold for the virtual world: a virtual program with a robot
    // connected still runs on the robot. The code is the segue's sender, which prepareForSegue
    // gives to the browser.
    if (program_ && program_->virtualEnv() && !services_.robot->isRobotConnected())
        performSegue(virtualWorldSegue, code);
    else
        services_.robot->runProgram(code);
    // Counted for both routes, once the code has been handed over and before any report of how the
    // run went. Without a program the type is looked up as -1.
    services_.analytics->trackEvent(
        Analytics::word(&EventName::programStarted),
        analyticsProperty(&PropertyKey::type,
                          ProgramFileModel::analyticsValueForProgramType(program_ ? program_->programTypeValue() : -1)));
}

void EditorViewController::saveProgram(const ProgramFileModelPtr& programFile) {
    // A run in progress is asked to stop before the changed program is stored.
    stopProgram();
    // A save that could not be written is told, so that the user does not leave believing it kept.
    if (const std::optional<Error> error = services_.content->canvasDidUpdateProgramFile(programFile))
        showError(*this, error);
    if (delegate_) delegate_->didSaveProgram();
    services_.content->resolvePendingUploads();
}

void EditorViewController::programLoaded() {
    // An empty optional tells the program screen that the load succeeded; programLoadError makes
    // the same call with an error in it.
    if (delegate_) delegate_->canvasLoaded(std::nullopt);
}

void EditorViewController::programLoadError(qint64 code) {
    if (delegate_) delegate_->canvasLoaded(Error(EditorViewControllerBridge::errorDomain, int(code), loadErrorText(code)));
}

QString EditorViewController::loadErrorText(qint64 code) {
    // Codes 1 and 2 have their own texts; any other goes into the general one, so 7 reads "(error
    // code 7)".
    switch (code) {
    case 1: return localized(QStringLiteral("This program could not be loaded. It must be a properly formatted .lab file."));
    case 2:
        return localized(
            QStringLiteral("This program was created with a newer version of Kuldar Quev. Please update your app and try again."));
    default:
        return localizedFormat(QStringLiteral("An unexpected error has occurred (error code %zd)."), {code});
    }
}

void EditorViewController::setToolbarEnabled(bool enabled) {
    if (delegate_) delegate_->setToolbarEnabled(enabled);
}

void EditorViewController::programDidFailWithError(const Error& error) {
    // The controls are reset first, whichever way the error is then shown, so the user can start
    // again after an alert or the connection help.
    resetState();
    if (error.code() == animationsOverLimits) {
        showProgramError(error.message(), localized(QStringLiteral("Matrix Overload")));
    } else if (error.code() == robotNotConnected) {
        // The help has to come from the screen in front: the recorder while it is presented,
        // otherwise the program screen.
        if (CanvasVideoRecorder* recorder = isVideoRecorderPresented() ? videoRecorderViewController() : nullptr)
            recorder->presentRobotConnectionHelp();
        else if (delegate_)
            delegate_->presentRobotConnectionHelp();
    } else {
        handleError(error);
    }
}

void EditorViewController::programWillStop() {
    // Passing false for inReady closes the panel as failed without telling the page anything about
    // its animation frames.
    if (animationModal_) programLoadingAnimationFailure(false);
}

void EditorViewController::programDidStop() { resetState(); }

// Unlike programDidFailWithError this leaves the controls alone: the error is shown, and the reset
// waits for the report that the run ended.
void EditorViewController::programRuntimeError(const Error& error) { handleError(error); }

void EditorViewController::programDidWriteToConsole(const ProgramConsoleLines& lines) {
    if (editorBridge_) editorBridge_->writeProgramOutput(lines);
}

void EditorViewController::handleError(const Error& error) {
    // The recorder covers the page, so an error written there would go unseen; an alert is used
    // instead, with "Error" standing in for an empty message. Otherwise the page gets the whole
    // error.
    if (isVideoRecorderPresented()) {
        showProgramError(error.message().isEmpty() ? localized(QStringLiteral("Error")) : error.message());
        return;
    }
    if (editorBridge_) editorBridge_->runtimeError(error);
}

void EditorViewController::showProgramError(const QString& message, const std::optional<QString>& title) {
    auto* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        title.value_or(localized(QStringLiteral("Program Error"))), message, {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromViewController(&presenter(), nullptr);
}

void EditorViewController::resetState() {
    if (delegate_) delegate_->resetState();
    updateVideoRecorderButtonState(true);
}

QSize EditorViewController::animationModalSize(const QSize& size) {
    // Each side is its share of the screen, capped at the maximum and rounded down. For 375 by 667
    // the width is 0.9 * 375 = 337.5, so 337, and the height is 0.6 * 667 = 400.2, capped to 340.
    return QSize(int(std::floor(std::min(animationModalWidthShare * size.width(), double(animationModalMaximum)))),
                 int(std::floor(std::min(animationModalHeightShare * size.height(), double(animationModalMaximum)))));
}

void EditorViewController::programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) {
    // A panel still up takes the new count rather than a second panel stacking over it.
    if (!animationModal_) {
        auto* modal = SceneRegistry::shared().instantiateAs<MatrixAnimationLoadingModalViewController>(
            storyboardName, MatrixAnimationLoadingModalViewController::sceneIdentifier);
        ViewController& from = presenter();
        // Without a window there is nothing to show the panel in; the reports go unseen.
        if (!modal || !from.hostWindow()) {
            delete modal;
            return;
        }
        animationTransitions_ = std::make_unique<ModalTransitioningDelegate>();
        // The panel grows from a 50 by 50 square in the middle of the presenting screen: at 400 by
        // 600 its corner is at 175, 275.
        animationTransitions_->startingRect = QRect(from.width() / 2 - 25, from.height() / 2 - 25, 50, 50);
        animationTransitions_->targetSize = animationModalSize(from.size());
        // A tap outside must not close the panel, since it is meant to stay until the saving ends
        // or the run stops.
        animationTransitions_->ignoreTapToDismiss = true;
        modal->setModalPresentationStyle(PresentationStyle::Custom);
        // The panel is given a bare pointer, so the member keeps ownership of the transition
        // delegate while the panel is up.
        modal->setTransitioningDelegate(animationTransitions_.get());
        animationModal_ = modal;
        // The count is given before presenting, so the panel already has its total when it
        // appears.
        modal->matrixAnimationLoadingDidStartWithFramesCount(framesCount);
        from.present(modal, true);
        return;
    }
    animationModal_->matrixAnimationLoadingDidStartWithFramesCount(framesCount);
}

void EditorViewController::programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) {
    if (animationModal_) animationModal_->matrixAnimationLoadedFrameWithIndex(frameIndex);
}

void EditorViewController::programLoadingAnimationSuccess(bool inReady) { closeAnimationModal(true, inReady); }

void EditorViewController::programLoadingAnimationFailure(bool inReady) { closeAnimationModal(false, inReady); }

void EditorViewController::closeAnimationModal(bool success, bool inReady) {
    if (animationModal_) {
        // The panel hears the result before the pointer to it and the transition delegate are let
        // go; the next saving then builds a fresh panel.
        if (success) animationModal_->matrixAnimationLoadingSuccess();
        else animationModal_->matrixAnimationLoadingFailure();
    }
    // The dismissal has taken its pieces from the delegate already.
    animationModal_ = nullptr;
    animationTransitions_.reset();
    // The page is told even if no panel was ever shown, but only when inReady is set; success says
    // whether the frames were loaded.
    if (inReady && editorBridge_) editorBridge_->setAnimationFramesLoaded(success);
}

void EditorViewController::videoRecorderStartProgram() {
    // The recorder's start goes through the program screen, not straight to startProgram here; its
    // stop takes the same way.
    if (delegate_) delegate_->startProgram();
}

void EditorViewController::videoRecorderStopProgram() {
    if (delegate_) delegate_->stopProgram();
}

void EditorViewController::didDismiss() {
    // The robot manager is stopped directly, so this happens even without a delegate; the program
    // screen's own stop follows.
    stopProgram();
    if (delegate_) delegate_->stopProgram();
}

}  // namespace kuldar
