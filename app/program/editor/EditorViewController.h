#pragma once

#include "app/program/editor/CanvasMoreOptionsProtocol.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/program/editor/EditorScreenServices.h"
#include "app/program/editor/TextCanvasRibbonViewDelegate.h"
#include "app/program/editor/VWWebBrowserDelegate.h"
#include "app/program/editor/VideoRecorderDelegate.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotSensorDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace kuldar {

class CanvasVideoRecorder;
class PropertyKey;
class EditorBridge;
class MatrixAnimationLoadingModalViewController;
class TextCanvasRibbonView;

// The canvas of the program screen: one program in the editor page, through an EditorBridge whose
// page fills this screen (a Text program's key ribbon docked above it). It keeps the page told the
// connected robot, the interface style and whether the sound is low; starts a run by asking the
// page for the code and handing it to the robot manager, or for a virtual-world program without
// a robot to the virtual-world browser; shows the run's errors in the page at their line (or in
// an alert over the camera recorder); shows the panel while animations are saved to the robot;
// saves the program when the page asks; and answers the program screen's more-options menu.
//
// The program screen (its delegate) embeds it, calls initializeCanvas and setProgram, and passes
// on the robot manager's reports of each run. Its scene is "Program" / "EditorViewController".
// Main thread only.
class EditorViewController : public AppViewController,
                             public CanvasProtocol,
                             public CanvasMoreOptionsProtocol,
                             public RobotSensorDelegate,
                             public TextCanvasRibbonViewDelegate,
                             public VideoRecorderDelegate,
                             public VWWebBrowserDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Program");
    static inline const QString sceneIdentifier = QStringLiteral("EditorViewController");
    // The segues it performs.
    static inline const QString canvasWebSegue = QStringLiteral("CanvasWeb");
    static inline const QString virtualWorldSegue = QStringLiteral("virtualWorldSegue");
    static inline const QString sensorDataSegue = QStringLiteral("sensorData");
    // Below this share of the output volume the page is told the sound is low.
    static constexpr double lowVolume = 0.1;
    // The animation panel's largest size and its share of the screen.
    static constexpr int animationModalMaximum = 340;
    static constexpr double animationModalWidthShare = 0.9;
    static constexpr double animationModalHeightShare = 0.6;

    explicit EditorViewController(EditorScreenServices services = EditorScreenServices::application(), QWidget* parent = nullptr);
    ~EditorViewController() override;

    // CanvasProtocol
    void initializeCanvas() override;
    ProgramModelPtr program() const override { return program_; }
    void setProgram(const ProgramModelPtr& program) override;
    CanvasDelegate* delegate() const override { return delegate_; }
    void setDelegate(CanvasDelegate* delegate) override { delegate_ = delegate; }
    QDateTime sessionStart() const override { return sessionStart_; }
    void setSessionStart(const QDateTime& start) override { sessionStart_ = start; }
    bool isTutorialProgram() const override { return isTutorialProgram_; }
    void setIsTutorialProgram(bool isTutorial) override { isTutorialProgram_ = isTutorial; }
    EditorBridge* editorBridge() const override { return editorBridge_.get(); }
    void startProgram() override;
    void stopProgram() override;
    void updateProgramIdentifier(const QString& identifier) override;
    void cancelEditing() override;
    void exitCanvas() override;
    void reloadProgram() override;
    void programWillStart() override {}
    void programDidStart() override {}
    void programDidFailWithError(const Error& error) override;
    void programWillStop() override;
    void programDidStop() override;
    void programRuntimeError(const Error& error) override;
    void programDidWriteToConsole(const ProgramConsoleLines& lines) override;
    void programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) override;
    void programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) override;
    void programLoadingAnimationSuccess(bool inReady) override;
    void programLoadingAnimationFailure(bool inReady) override;

    // CanvasMoreOptionsProtocol
    void cameraOptionSelected() override;
    void sensorDataOptionSelected() override;
    void textCodeOptionSelected() override;
    void helpOptionSelected() override;
    void reformatCodeOptionSelected() override;
    void resetViewOptionSelected() override;
    std::optional<QString> helpScreenTitle() const override;

    // The page's messages for the owner (EditorViewControllerBridge).
    void programLoaded();
    void programLoadError(qint64 code);
    void saveProgram(const ProgramFileModelPtr& programFile);
    void onRequestedCode(const QString& code);
    // An "https" address opens in the in-app browser with the title; "http" and "mailto" go to
    // the system; any other is refused.
    void openURL(const QUrl& url, const QString& title);
    void setToolbarEnabled(bool enabled);
    // The text the program screen shows for a load error the page reports.
    static QString loadErrorText(qint64 code);

    // RobotSensorDelegate, TextCanvasRibbonViewDelegate, VideoRecorderDelegate, VWWebBrowserDelegate
    void colorDataReceived(const RobotColorData& color) override;
    void keyboardRibbonDidSelectItem(const TextCanvasRibbonModel& item) override;
    void videoRecorderStartProgram() override;
    void videoRecorderStopProgram() override;
    void didDismiss() override;

    std::optional<QString> analyticsScreenTitle() const override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // The application going to the background and coming back.
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    // The page is told the sound is low when that changed, or always when forced.
    void updateVolumeLevel(bool force);
    void robotChanged();
    // A one-button alert (title "Program Error" when none is given), over the camera recorder
    // while it is up.
    void showProgramError(const QString& message, const std::optional<QString>& title = std::nullopt);
    void handleError(const Error& error);
    void resetState();
    // The camera steps' second half: the settings alert for a missing permission, else the recorder.
    void showCameraWithPermission(const std::optional<QString>& missing);

    bool isInitialized() const { return isInitialized_; }
    bool isLowVolume() const { return isLowVolume_; }
    TextCanvasRibbonView* ribbonView() const;
    MatrixAnimationLoadingModalViewController* matrixAnimationLoadingDelegate() const;
    ModalTransitioningDelegate* matrixAnimationLoadingModalTransitioningDelegate() const { return animationTransitions_.get(); }
    CanvasVideoRecorder* videoRecorderViewController() const;
    // The animation panel's size for a screen of `size`.
    static QSize animationModalSize(const QSize& size);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void readySteps();
    void tryLoadProgram();
    void setupTextCanvasRibbon();
    void startObserving();
    void stopObserving();
    void updateVideoRecorderButtonState(bool readyToStart);
    bool isVideoRecorderPresented() const;
    // The screen that alerts and panels are shown from: the recorder while it is up, else this.
    ViewController& presenter();
    void closeAnimationModal(bool success, bool inReady);
    void showVideoRecorder();
    // One analytics property; none when the vocabulary lacks either word.
    static QVariantMap analyticsProperty(std::optional<QString> PropertyKey::*key, const std::optional<QString>& value);

    EditorScreenServices services_;
    ProgramModelPtr program_;
    CanvasDelegate* delegate_ = nullptr;
    QDateTime sessionStart_;
    bool isTutorialProgram_ = false;
    QPointer<MatrixAnimationLoadingModalViewController> animationModal_;
    std::unique_ptr<ModalTransitioningDelegate> animationTransitions_;
    QPointer<ViewController> videoRecorder_;
    std::unique_ptr<EditorBridge> editorBridge_;
    QPointer<TextCanvasRibbonView> ribbonView_;
    bool isInitialized_ = false;
    bool isLowVolume_ = false;
    QList<NotificationCenter::Token> observers_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace kuldar
