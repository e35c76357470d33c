// The recorder's screen: its views, presentation and appearance.
#include "app/activities/media/recorder/VideoRecorderViewController.h"

#include "app/activities/media/recorder/RecorderCamera.h"
#include "app/activities/media/recorder/RecorderMediaUpload.h"
#include "app/activities/media/recorder/RecorderPreviewView.h"
#include "app/activities/media/recorder/SessionAssets.h"
#include "app/analytics/Analytics.h"
#include "app/platform/OperationQueue.h"
#include "app/program/editor/VideoRecorderDelegate.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QGuiApplication>
#include <QLabel>

namespace kuldar {

namespace {

const QColor runColor(0x2e, 0xb8, 0x5c);

// The shared look of the text buttons. The object name is also how style sheets and findChild can
// reach the button.
SolidButton* roundButton(QWidget* parent, const QString& name, const QString& title, const QColor& fill) {
    auto* button = new SolidButton(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(QColor(Qt::white));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(15));
    button->setExclusiveTouch(true);
    button->setFillColor(fill);
    button->setCornerRadius(8);
    return button;
}

}  // namespace

// Builds all the views at once, so a resize can lay them out before the screen has loaded. The
// camera and the save queue are made only in viewDidLoad; camera() and recordOperationQueue()
// dereference null pointers before that.
VideoRecorderViewController::VideoRecorderViewController(QWidget* parent)
    : AppViewController(parent), upload_(std::make_unique<RecorderMediaUpload>()) {
    setObjectName(QStringLiteral("VideoRecorderViewController"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Made first, so that it lies at the bottom: sibling widgets stack in the order they are
    // created, and the controls and the recording view must cover the picture.
    previewView_ = new RecorderPreviewView(this);
    previewView_->setObjectName(QStringLiteral("previewView"));
    buildControls();
    buildRecordingView();
}

// The camera's handlers hold a plain `this`, so they are cleared before the members go. The camera
// is null when the screen was never loaded.
VideoRecorderViewController::~VideoRecorderViewController() {
    QObject::disconnect(stateObserver_);
    enableRecordTimePolling(false);
    // A recording cut short by the camera's end reports to nobody.
    if (camera_) {
        camera_->setRecordingFinished({});
        camera_->setFrameHandler({});
    }
}

void VideoRecorderViewController::buildControls() {
    controlsView_ = new QWidget(this);
    controlsView_->setObjectName(QStringLiteral("controlsView"));
    controlsView_->setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set above, which keeps the dark backdrop off the child
    // buttons. Changing one without the other loses the backdrop.
    controlsView_->setStyleSheet(QStringLiteral("#controlsView { background-color: rgba(0, 0, 0, 150); }"));
    const QColor blue = TrovColor::quevBlue();
    cameraButton_ = roundButton(controlsView_, QStringLiteral("cameraButton"), localized(QStringLiteral("Photo")), blue);
    videoButton_ = roundButton(controlsView_, QStringLiteral("videoButton"), localized(QStringLiteral("Video")), TrovColor::quevRed());
    runButton_ = roundButton(controlsView_, QStringLiteral("runButton"), localized(QStringLiteral("Run")), runColor);
    // The selected look stays while the button is held down too.
    runButton_->setTitle(localized(QStringLiteral("Stop")), Button::Selected);
    runButton_->setTitle(localized(QStringLiteral("Stop")), Button::State(Button::Selected | Button::Highlighted));
    // Made by hand since it has no title or fill: it shows the thumbnail from showThumbnail inside
    // a white border.
    auto* roll = new SolidButton(controlsView_);
    roll->setObjectName(QStringLiteral("cameraRollButton"));
    roll->setExclusiveTouch(true);
    roll->setBorderColor(QColor(Qt::white));
    roll->setBorderWidth(2);
    roll->setCornerRadius(4);
    cameraRollButton_ = roll;
    uploadButton_ = roundButton(controlsView_, QStringLiteral("uploadButton"), localized(QStringLiteral("Upload")), blue);
    uploadLimitLabel_ = new QLabel(controlsView_);
    uploadLimitLabel_->setObjectName(QStringLiteral("uploadLimitLabel"));
    uploadLimitLabel_->setAlignment(Qt::AlignCenter);
    uploadLimitLabel_->setWordWrap(true);
    uploadLimitLabel_->setFont(TrovFont::regularTrovFontOfSize(12));
    uploadLimitLabel_->setStyleSheet(QStringLiteral("color: white;"));
    // A child of the screen and not of controlsView_, so hiding the controls leaves it visible.
    // Recording has to hide and show it separately.
    dismissButton_ = roundButton(this, QStringLiteral("dismissButton"), QStringLiteral("✕"), QColor(0, 0, 0, 150));
    connect(cameraButton_, &Button::clicked, this, [this] { cameraTapped(); });
    connect(videoButton_, &Button::clicked, this, [this] { videoTapped(); });
    connect(runButton_, &Button::clicked, this, [this] { programStartStopTapped(); });
    connect(cameraRollButton_, &Button::clicked, this, [this] { cameraRollTapped(); });
    connect(uploadButton_, &Button::clicked, this, [this] { quickUploadTapped(); });
    connect(dismissButton_, &Button::clicked, this, [this] { dissmissTapped(); });
}

// The layer shown while recording: the time and a stop button over the whole picture. It starts
// hidden, and videoTapped and stopRecordingViews swap it with the controls.
void VideoRecorderViewController::buildRecordingView() {
    recordingView_ = new QWidget(this);
    recordingView_->setObjectName(QStringLiteral("recordingView"));
    recordingView_->setAttribute(Qt::WA_TranslucentBackground);
    recordTimeLabel_ = new QLabel(recordingView_);
    recordTimeLabel_->setObjectName(QStringLiteral("recordTimeLabel"));
    recordTimeLabel_->setAlignment(Qt::AlignCenter);
    recordTimeLabel_->setFont(TrovFont::boldTrovFontOfSize(20));
    recordTimeLabel_->setStyleSheet(QStringLiteral("color: white; background-color: rgba(224, 49, 49, 200); border-radius: 6px;"));
    stopButton_ = roundButton(recordingView_, QStringLiteral("stopButton"), localized(QStringLiteral("Stop")), TrovColor::quevRed());
    connect(stopButton_, &Button::clicked, this, [this] { stopVideoTapped(stopButton_); });
    recordingView_->hide();
}

// Places everything by hand from the current size: a fixed-width column of controls on the right,
// the dismiss button at the top left, and the picture and recording layer over the full area.
void VideoRecorderViewController::layoutViews() {
    const int w = width(), h = height();
    previewView_->setGeometry(0, 0, w, h);
    controlsView_->setGeometry(w - controlsWidth, 0, controlsWidth, h);
    const int inner = controlsWidth - 24;
    // The three upper buttons share the height but are never closer than 56, which leaves 12
    // between buttons 44 high. At a height of 720 the step is 680 / 7 = 97, so they sit at 20, 117
    // and 214 and the thumbnail at 311. At 400 the division gives 51, and 56 is used.
    const int step = std::max(56, (h - 40) / 7);
    int y = 20;
    for (QWidget* control : {static_cast<QWidget*>(cameraButton_), static_cast<QWidget*>(videoButton_), static_cast<QWidget*>(runButton_)}) {
        control->setGeometry(12, y, inner, 44);
        y += step;
    }
    cameraRollButton_->setGeometry(12, y, inner, inner * 3 / 4);
    y += inner * 3 / 4 + 12;
    uploadButton_->setGeometry(12, y, inner, 44);
    uploadLimitLabel_->setGeometry(6, y + 48, controlsWidth - 12, 36);
    dismissButton_->setGeometry(16, 16, 44, 44);
    recordingView_->setGeometry(0, 0, w, h);
    recordTimeLabel_->setGeometry((w - 120) / 2, 16, 120, 40);
    // Centred in the column where the controls were, since those are hidden while recording.
    stopButton_->setGeometry(w - controlsWidth + 12, (h - 64) / 2, inner, 64);
    if (coachMark_) coachMark_->raise();
}

void VideoRecorderViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    layoutViews();
}

ProgramModelPtr VideoRecorderViewController::program() const { return upload_->program(); }

// The uploader holds the only reference this screen uses, so program() reads it back from there
// and the two cannot disagree.
void VideoRecorderViewController::setProgram(const ProgramModelPtr& program) { upload_->setProgram(program); }

PhotoLibrary& VideoRecorderViewController::photoLibrary() const { return library_ ? *library_ : PhotoLibrary::shared(); }

std::optional<QString> VideoRecorderViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::videoRecorder); }

void VideoRecorderViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    // One operation at a time. afterPendingSaves depends on this: its marker can only run once the
    // saves ahead of it have completed.
    recordOperationQueue_ = std::make_unique<OperationQueue>(1);
    setupCamera();
    uploadLimitLabel_->setText(uploadLimitText());
    layoutViews();
}

// Runs once the views exist, because the handlers and the message write to previewView_. The
// camera is only configured here; viewWillAppear starts it.
void VideoRecorderViewController::setupCamera() {
    camera_ = RecorderCamera::make();
    // What the computer lacks is left out; only a missing camera is worth a word.
    if (!camera_->hasVideoInput()) previewView_->setMessage(localized(QStringLiteral("No camera was found on this computer.")));
    // Both handlers capture `this` unguarded, which holds only because the destructor clears them.
    camera_->setFrameHandler([this](const QImage& frame) { previewView_->setFrame(frame); });
    camera_->setRecordingFinished([this](const QString& path, const std::optional<Error>& error) { recordingFinished(path, error); });
    using Preset = RecorderCamera::Preset;
    // Takes the first size the camera supports, from 1080p down to 720p. Photo is the last resort
    // and is set without asking.
    if (camera_->supportsPreset(Preset::Hd1920x1080)) camera_->setPreset(Preset::Hd1920x1080);
    else if (camera_->supportsPreset(Preset::Hd1280x720)) camera_->setPreset(Preset::Hd1280x720);
    else camera_->setPreset(Preset::Photo);
}

QString VideoRecorderViewController::uploadLimitText() const {
    // Whole minutes, so a limit of 3 reads "Upload limit 3:00".
    return localizedFormat(QStringLiteral("Upload limit %@:00"), {QString::number(upload_->videoLengthMinutes())});
}

void VideoRecorderViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    hideNavigationController(*this);
    // Appearing again without having disappeared would otherwise leave two observers, and each
    // state change would be handled twice.
    QObject::disconnect(stateObserver_);
    // Every state other than active counts as background, including inactive, which on a desktop
    // already happens when another application takes the focus.
    stateObserver_ = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) applicationDidBecomeActive();
        else applicationDidEnterBackground();
    });
    // Picks up files that reached the library while the screen was away, and sets whether the
    // upload buttons show.
    updateLatestAsset();
    camera_->startRunning();
}

// Leaving the screen by any route stops the program, not just the dismiss button. The state
// observer goes too, so asset counts are not remembered while the screen is away.
void VideoRecorderViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    QObject::disconnect(stateObserver_);
    isPresented_ = false;
    if (delegate_) delegate_->videoRecorderStopProgram();
}

// The count remembered here is what updateLatestAsset compares with on return. With 3 assets on
// leaving and 4 on coming back, the newest becomes the thumbnail; with 3 again, the thumbnail
// stays.
void VideoRecorderViewController::applicationDidEnterBackground() { numberOfSessionAssets_ = sessionAssets().count(); }

void VideoRecorderViewController::applicationDidBecomeActive() { updateLatestAsset(); }

void VideoRecorderViewController::presentInWindow() {
    // Set before presenting, so that isPresented() is already true for code that runs while the
    // window is put up.
    isPresented_ = true;
    presentInInternalWindow();
}

// Stops the camera and the program before the screen goes. The camera may be null if the view was
// never loaded.
void VideoRecorderViewController::dissmissTapped() {
    if (camera_) camera_->stopRunning();
    isPresented_ = false;
    if (delegate_) delegate_->videoRecorderStopProgram();
    // The way out must match the way in: a recorder shown by presentInWindow has a window to take
    // down, otherwise it is dismissed as an ordinary screen.
    if (presentingWindow()) dismissInInternalWindow();
    else dismiss(true);
}

void VideoRecorderViewController::presentRobotConnectionHelp() {
    showError(*this, std::nullopt, localized(QStringLiteral("You need to connect a robot to run your program.")));
}

void VideoRecorderViewController::updateRunButtonState(bool readyToStart) {
    // Selected means the program is running, and this alone switches the title to "Stop". The fill
    // does not follow the selected state here, so it is set separately below.
    runButton_->setSelected(!readyToStart);
    if (auto* solid = qobject_cast<SolidButton*>(runButton_)) solid->setFillColor(readyToStart ? runColor : TrovColor::quevRed().toQColor());
}

// The thumbnail fills the button, cut to its shape (aspect fill).
void VideoRecorderViewController::showThumbnail(const QImage& image) {
    // The uncut image is kept. A non-null thumbnail also tells updateLatestAsset that there is
    // something to upload, even when the library has no recent assets.
    thumbnail_ = image;
    // The fallback is the size layoutViews gives the button: 132 - 24 = 108 wide and three
    // quarters of that, 81, high.
    const QSize size = cameraRollButton_->size().isEmpty() ? QSize(108, 81) : cameraRollButton_->size();
    // A 1920x1080 image becomes 144x81 for a 108x81 button, and the copy then starts at x = 18 to
    // cut both sides equally.
    const QImage filled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    cameraRollButton_->setImage(Image(filled.copy((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2, size.width(), size.height())));
}

// Asks for the button's own hidden flag. isVisible() would also be false whenever a parent is
// hidden, for example while recording.
bool VideoRecorderViewController::uploadButtonsHidden() const { return uploadButton_->isHidden(); }

bool VideoRecorderViewController::isRecordingShown() const { return !recordingView_->isHidden(); }

// Reads the library and the file dates anew on each call, so keep the result when several answers
// must agree.
PhotoFetchResult VideoRecorderViewController::sessionAssets() const { return SessionAssets::fetch(photoLibrary(), startTime_); }

bool VideoRecorderViewController::shouldShowCloseButton(ShowcaseOverlayView*) { return false; }

void VideoRecorderViewController::setCaptureButtonsEnabled(bool enabled) {
    // The run and dismiss buttons are left out on purpose of use: the program can be stopped and
    // the screen closed while a photo is being saved.
    for (Button* button : {cameraRollButton_, uploadButton_, videoButton_, cameraButton_}) button->setEnabled(enabled);
}

}  // namespace kuldar
