#include "app/shell/ApplicationSubsystems.h"

#include "app/account/AccountSignedInUserSource.h"
#include "app/account/clever/CleverScenes.h"
#include "app/account/profile/ProfileScenes.h"
#include "app/account/signin/OnboardingScenes.h"
#include "app/account/signin/SignInScenes.h"
#include "app/account/signup/screens/SignUpScenes.h"
#include "app/activities/detail/ActivityDetailScenes.h"
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/activities/lists/ActivityListScenes.h"
#include "app/activities/media/CameraRollViewController.h"
#include "app/activities/media/FullScreenProgramMedia.h"
#include "app/activities/media/FullScreenStepMediaViewer.h"
#include "app/activities/media/recorder/VideoRecorderScenes.h"
#include "app/activities/picker/ImagePickerPresenter.h"
#include "app/activities/steps/ActivityStepScenes.h"
#include "app/activities/video/VideoPlayerScenes.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/browse/filters/FilterScenes.h"
#include "app/browse/home/CurriculumScenes.h"
#include "app/browse/home/HomeScenes.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/browse/workbook/WorkbookScenes.h"
#include "app/classes/activities/StudentActivitiesScenes.h"
#include "app/classes/activitycode/PopupActivityCodeViewController.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/classes/programs/StudentProgramsScenes.h"
#include "app/classes/signin/ClassCodeSignInScenes.h"
#include "app/content/ContentManager.h"
#include "app/content/records/StepDescriptionModel.h"
#include "app/content/ui/ProfileMessageCollectionViewCell.h"
#include "app/drive/DrivingScenes.h"
#include "app/drive/screens/LiveSensorScenes.h"
#include "app/drive/screens/SensorDataScenes.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/editor/EditorScenes.h"
#include "app/programs/ProgramsScenes.h"
#include "app/programs/details/ProgramDetailsViewController.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/programs/qrcode/KDRQRCodeReaderContainer.h"
#include "app/programs/screens/ProgramListScenes.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/RevealMovieScreen.h"
#include "app/robot/screens/RobotOptionsScenes.h"
#include "app/robot/screens/RobotScreensScenes.h"
#include "app/shell/navigation/MainScenes.h"
#include "app/shell/navigation/NavContainerScenes.h"
#include "app/shell/navigation/RevealViewController.h"
#include "app/shell/settings/SettingsScenes.h"
#include "app/shell/startup/StartupScenes.h"
#include "app/ui/alerts/ApplicationAlert.h"
#include "app/ui/alerts/ApplicationToast.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"
#include "app/ui/popups/pickers/PickerScenes.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "app/ui/screens/ScreenScenes.h"
#include "app/ui/screens/ThemeManager.h"
#include "firmware/toy/KDRFirmwareUpdater.h"

#include <QApplication>

namespace kuldar {

void ApplicationSubsystems::registerAll(SceneRegistry& scenes) {
    // The layouts of the kit's form and list cells, which later screens make by name.
    KitCellLayouts::registerAll();
    // The splash's successors: the onboarding flow, and the stack the main screens open in.
    StartupScenes::registerScenes(scenes);
    // The popups every subsystem takes from the storyboard "Popups".
    PopupScenes::registerScenes(scenes);
    // The popups with content of their own.
    SpecialPopupScenes::registerScenes(scenes);
    // The section bars the main navigation container embeds.
    SectionNavScenes::registerScenes(scenes);
    // The settings screen in its drawer, its voice and server environment pickers and its pages.
    SettingsScenes::registerScenes(scenes);
    // The Activities section's workbook and its lists of the maker's and the community's
    // activities.
    ActivityListScenes::registerScenes(scenes);
    WorkbookScenes::registerScenes(scenes);
    // The home page and its rows, the first screen of the main navigation.
    HomeScenes::registerScenes(scenes);
    // A class-code student's Activities section and its My Activities list.
    StudentActivitiesScenes::registerScenes(scenes);
    // A teacher's assignments, the activities container's last page.
    AssignmentScenes::registerScenes(scenes);
    // The curriculum page (the Corvane section and the container's tab) with its category pages.
    CurriculumScenes::registerScenes(scenes);
    // The main navigation container, the main screens; who is signed in comes from the account
    // manager.
    NavContainerScenes::registerScenes(scenes);
    // The profile drawer, which the container's top bar opens.
    ProfileScenes::registerScenes(scenes);
    // The driving screen, which the container's Drive button presents.
    DrivingScenes::registerScenes(scenes);
    // The robot connection screens ("Connection", opened by the main screens' segue of that name)
    // and the robot-model drawer with its movie, which the container's top bar opens.
    RobotScreensScenes::registerScenes(scenes);
    scenes.registerScene(Storyboard::mainName, RevealMovieScreen::sceneIdentifier, [] { return new RevealViewController; });
    static AccountSignedInUserSource signedInUser;
    SignedInUserSource::install(&signedInUser);
    // The coach mark's layout, for the hints of the screens that explain a control.
    ShowcaseOverlayLayout::registerNib();
    // The announcement cell, which the profile's list makes by name.
    ProfileMessageCollectionViewCell::registerNib();
    // The content lists' filter bar, multi-select header and state cells.
    ContentListLayouts::registerAll();
    FilterScenes::registerScenes(scenes);
    // The detail pages' rows, which their data sources make by name, and the supported-robots
    // modal the detail screens pop out.
    ActivityDetailScenes::registerScenes(scenes);
    // The video players that the video player presenter and the media viewers play in.
    VideoPlayerScenes::registerScenes(scenes);
    // The recording session's camera roll and preview, which the video recorder opens.
    CameraRollViewController::registerScenes(scenes);
    // The details' media strip, which the details pages make by name.
    ContentDetailsMediaPreviewCell::registerNib();
    // The content details screen, which the content lists open in the program details drawer,
    // with its text card.
    ContentDetailTextCell::registerNib();
    ContentDetailsViewController::registerScenes(scenes);
    // The activity details screen, which the content lists and the main screens open in the
    // activity details drawer.
    ActivityDetailViewController::registerScenes(scenes);
    // The program flavour of the details screen, in the drawer the lists and deep links open.
    ProgramDetailsViewController::registerScenes(scenes);
    // The QR reader takes over the main navigation's drawer for it.
    KDRQRCodeReaderContainer::registerScenes(scenes);
    // The photo grid, the image picker presenter that shows it and the activity-code popup,
    // which screens open through the view-controller extension.
    PickerScenes::registerScenes(scenes);
    MainScenes::registerScenes(scenes);
    ImagePickerPresenter::registerPresenter();
    PopupActivityCodeViewController::registerScene(scenes);
    // The virtual-world browser that the editor screen opens for a program of the virtual robot.
    EditorScenes::registerScenes(scenes);
    // The camera recorder the editor screen's camera option opens over the program screen.
    VideoRecorderScenes::registerScenes(scenes);
    // The recorded "Sensor Data" screen the editor screen's "sensorData" segue opens, with its
    // full-screen chart pages.
    SensorDataScenes::registerScenes(scenes);
    // The program screen around the editor screen.
    CanvasScenes::registerScenes(scenes);
    // The activity's steps list the program screen shows beside the editor in activity mode.
    ActivityStepScenes::registerScenes(scenes);
    // The live sensor panel the program screen shows while a program runs; its colour page is
    // for a robot with a colour sensor, the rover.
    LiveSensorScenes::registerScenes(scenes);
    RobotSensorData::setColorSensorQuery([] { return RobotManager::sharedInstance().isConnectedRobotQvx(); });
    ProgramsScenes::registerScenes(scenes);
    // The Programs section's lists and the tabbed Programs screen of teachers and parents.
    ProgramListScenes::registerScenes(scenes);
    // A class-code student's program screens and the share-options sheet.
    StudentProgramsScenes::registerScenes(scenes);
    // The details screens and the program editors show a content's media at full size in the
    // activities' viewers.
    FullScreenProgramMedia::install();
    // The steps list shows a step's videos and images at full size in the same viewers.
    FullScreenStepMediaViewer::install();
    // The program forms' rows, which the metadata editor and the media upload screen make by name.
    ProgramFormLayouts::registerAll();
    // The Clever sign-in's page, which its flow makes by name.
    CleverScenes::registerScenes(scenes);
    // The sign-in screen, which the entry screens push and the main screens' sign-in opens; the
    // entry screens before it (the landing page, the sign-in choice, the students' entry); the
    // class-code sign-in the students' entry leads to; the sign-up flow the sign-in screen opens.
    SignInScenes::registerScenes(scenes);
    SignUpScenes::registerScenes(scenes);
    OnboardingScenes::registerScenes(scenes);
    ClassCodeSignInScenes::registerScenes(scenes);
    // The theme picker and the settings rows the settings screen opens and shows.
    ScreenScenes::registerScenes(scenes);
    // The find-my-robot popup robot management shows after a connection, and the robot options
    // sheet the main screen and the canvases open.
    RobotOptionsScenes::registerScenes(scenes, [] () -> RobotManager& { return RobotManager::sharedInstance(); });
    // Every toy holds its firmware update job from the first robot on.
    KDRFirmwareUpdater::installFactory();
    // The content manager tells of an automatic sign-out on the key window's screen.
    ContentManager::installErrorPresenter([](ViewController& screen, const QString& message) { showError(screen, std::nullopt, message); });
    // Saves that copied a program or attached one to an activity say so in a toast.
    ContentManager::installToastPresenter([](const QString& message, const QImage& image) { ApplicationToast::showToast(message, image); });
    // A write to a store that a full or read-only disk refused is told in an alert.
    StoreWriteFailures::setPresenter(&ApplicationAlert::show);
    // The last tenth of a second of samples goes to the store before the application ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { SensorSampleBatch::shared().commit(); });
    // Step text takes its colour from the theme the user chose.
    StepDescriptionModel::installThemeOptionSource([] { return int(ThemeManager::shared().currentThemeOption()); });
}

}  // namespace kuldar
