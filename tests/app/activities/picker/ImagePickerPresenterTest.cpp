/*
 * Checks how a request for a picture ends: with a pick, a cancel or a trip to the settings,
 * reported once to the screen that asked. The tests open the picker through the registered
 * factory, so the presenter is made the same way as for a caller that knows nothing of its class.
 * With a readable folder it presents the asset grid, without one an access alert. Answers come
 * back through a delegate that writes them to a list, where a double report would show as a second
 * entry. Scenes and factory are registered globally, so they are set before and cleared after a
 * test.
 */
#include "tests/app/ui/popups/pickers/PickersFixture.h"

#include "app/activities/picker/ImagePickerPresenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "tests/support/Click.h"
#include "app/ui/popups/pickers/PickerScenes.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"

namespace kuldar::test {
namespace {

// Puts the three outcomes into one list, so a test can check their order and number as well as
// their content. It is a QObject too, which allows a holder to notice its deletion.
class RecordingScreen : public QObject, public ImagePickerPresenterDelegate {
public:
    void imagePickerDidPickAssetWithLocalIdentifier(const QString& identifier) override { answers.append(identifier); }
    void imagePickerDidCancel() override { answers.append("cancelled"); }
    void imagePickerDidOpenSettings() override { answers.append("settings"); }
    QStringList answers;
};

class ImagePicker : public PickersFixture {
protected:
    void SetUp() override {
        PickersFixture::SetUp();
        PickerScenes::registerScenes(SceneRegistry::shared());
        ImagePickerPresenter::registerPresenter();
        screen = new ViewController;
        element = new QWidget(screen);
        element->setGeometry(20, 20, 80, 30);
        show(screen, {900, 700});
    }
    void TearDown() override {
        // The presenter goes before the fixture is torn down and before the factory and scenes it
        // was made with are cleared.
        presenter.reset();
        PickersFixture::TearDown();
        // An empty factory takes the registration back, so a later test does not get this
        // presenter by accident.
        ImagePickerPresenting::registerFactory({});
        SceneRegistry::shared().clear();
    }

    void open(const QStringList& types) {
        // On a second open the new presenter is made first; the assignment then destroys the old
        // one.
        presenter = openImagePickerWithPresentingElement(*screen, element, &receiver, types);
        settle();
    }
    // Null has several meanings here: nothing was opened, the factory made another type, or the
    // presenter shows no grid, as when the access alert is up.
    AccessibleAssetPickerViewController* grid() const {
        auto* made = dynamic_cast<ImagePickerPresenter*>(presenter.get());
        return made ? made->assetPicker() : nullptr;
    }

    QPointer<ViewController> screen;
    QPointer<QWidget> element;
    RecordingScreen receiver;
    std::unique_ptr<ImagePickerPresenting> presenter;
};

TEST_F(ImagePicker, WithAFolderTheGridPopsOverTheElementAndReportsThePick) {
    photos.addPicture("a.png", Qt::red);
    open({UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie});
    ASSERT_TRUE(grid());
    EXPECT_EQ(screen->presentedViewController(), grid());
    EXPECT_EQ(grid()->modalPresentationStyle(), PresentationStyle::Popover);
    EXPECT_EQ(grid()->popoverSourceView(), element);
    EXPECT_EQ(grid()->mediaTypes(), QStringList({"public.image", "public.movie"}));
    EXPECT_TRUE(dialogs.files.isEmpty());

    grid()->didSelectItemAtIndexPath(*grid()->collectionView(), {0, 0});
    settle();
    // The identifier reported for an asset is the path of its file.
    EXPECT_EQ(receiver.answers, QStringList({photos.filePath("a.png")}));

    open({UniformTypeIdentifiers::image});
    grid()->tappedAtCancelButton();
    settle();
    // The earlier pick is still in the list, so just the newest entry is compared.
    EXPECT_EQ(receiver.answers.last(), "cancelled");
}

TEST_F(ImagePicker, OnThePhoneIdiomTheGridCoversTheWindow) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    open({UniformTypeIdentifiers::image});
    ASSERT_TRUE(grid());
    EXPECT_EQ(grid()->modalPresentationStyle(), PresentationStyle::FullWindow);
}

// Without a folder to read the access alert asks; Cancel, or a click outside the card, reports one
// cancel, and no picker opens.
TEST_F(ImagePicker, WithoutAFolderTheAccessAlertReportsOneCancel) {
    // A folder that does not exist stands for a library the application may not read.
    library->setFolder(photos.filePath("not-there"));
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "outside" : "Cancel");
        receiver.answers.clear();
        open({UniformTypeIdentifiers::image});
        EXPECT_FALSE(grid());
        auto* made = dynamic_cast<ImagePickerPresenter*>(presenter.get());
        // A QPointer turns null when the alert is destroyed, which is what the check after the
        // events relies on.
        QPointer<GenericAlertViewController> alert = made->accessAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->headerText(), "This app does not have access to your photo library.");
        EXPECT_EQ(alert->bodyText(), "You can enable access in Privacy Settings.");
        EXPECT_EQ(alert->primaryAction()->title, "Open Settings");
        EXPECT_EQ(alert->cancelAction()->title, "Cancel");
        if (outside) {
            // A point 5 pixels in from the bottom right corner: still inside the window, but away
            // from the alert's card.
            test::clickAt(*window, {window->width() - 5, window->height() - 5});
        } else {
            alert->cancelButtonTapped();
        }
        settle();
        made->accessibleAssetPickerDidPickAssetWithLocalIdentifier(std::nullopt);  // a late report of the same picking
        // Deferred deletions wait for an event loop to handle them. They are sent here by hand, so
        // the closed alert is really gone when the next line looks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alert);
        EXPECT_EQ(receiver.answers, QStringList({"cancelled"}));
        EXPECT_TRUE(dialogs.files.isEmpty());
    }
}

// "Open Settings" lets the user choose the folder the application may see.
TEST_F(ImagePicker, OpenSettingsChoosesAFolder) {
    library->setFolder(photos.filePath("not-there"));
    open({UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie});
    auto* made = dynamic_cast<ImagePickerPresenter*>(presenter.get());
    ASSERT_TRUE(made->accessAlert());
    made->accessAlert()->primaryButtonTapped();
    settle();
    ASSERT_EQ(dialogs.folders.size(), 1);
    EXPECT_EQ(receiver.answers, QStringList({"settings"}));
    // The folder is chosen after the settings answer was already reported. The choice grants
    // access but does not bring the picker back by itself, so the test opens it again.
    dialogs.folders[0].chosen(photos.path());
    EXPECT_TRUE(library->hasFolder());
    open({UniformTypeIdentifiers::image});
    EXPECT_TRUE(grid());
}

// A click outside the popover closes it and reports one cancel.
TEST_F(ImagePicker, AClickOutsideThePopoverCancelsOnce) {
    open({UniformTypeIdentifiers::image});
    ASSERT_TRUE(grid());
    test::clickAt(*window, {window->width() - 5, window->height() - 5});
    settle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(receiver.answers, QStringList({"cancelled"}));
}

// The kinds asked for decide what the grid offers.
TEST_F(ImagePicker, TheKindsDecideWhatTheGridOffers) {
    struct Case {
        QStringList types;
        PhotoFetchFilter filter;
    };
    const QList<Case> cases{{{UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie}, PhotoFetchFilter::All},
                            {{UniformTypeIdentifiers::image}, PhotoFetchFilter::Images},
                            {{UniformTypeIdentifiers::movie}, PhotoFetchFilter::Videos}};
    for (const Case& each : cases) {
        open(each.types);
        ASSERT_TRUE(grid());
        EXPECT_EQ(AccessibleAssetPickerViewController::filterFor(grid()->mediaTypes()), each.filter);
        // Closed before the next round, so the next grid finds a screen that presents nothing.
        screen->dismiss(false);
        settle();
    }
}

TEST_F(ImagePicker, AnswersAfterTheScreenOrThePresenterWentAreDropped) {
    auto* gone = new RecordingScreen;
    presenter = openImagePickerWithPresentingElement(*screen, element, gone, {UniformTypeIdentifiers::image});
    settle();
    // The receiver goes while the grid is still open. The cancel that follows would reach a dead
    // object if the presenter kept a plain pointer and used it.
    delete gone;
    ASSERT_TRUE(grid());
    grid()->tappedAtCancelButton();  // nobody to tell
    settle();

    open({UniformTypeIdentifiers::image});
    QPointer<AccessibleAssetPickerViewController> left = grid();
    // This time the presenter goes and the receiver stays. The grid outlives its presenter, so its
    // cancel must find nobody to report to.
    presenter.reset();
    ASSERT_TRUE(left);
    left->tappedAtCancelButton();
    settle();
    // The shared receiver was never told anything: the first picker had its own receiver, and the
    // second lost its presenter before the cancel.
    EXPECT_TRUE(receiver.answers.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
