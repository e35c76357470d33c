#include "tests/app/ui/popups/pickers/PickersFixture.h"

#include "app/activities/picker/ImagePickerPresenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/popups/pickers/PickerScenes.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"

namespace kuldar::test {
namespace {

class RecordingScreen : public QObject, public ImagePickerPresenterDelegate {
public:
    void imagePickerDidPickAssetWithLocalIdentifier(const QString& identifier) override { answers.append(identifier); }
    void imagePickerDidCancel() override { answers.append("cancelled"); }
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
        presenter.reset();
        PickersFixture::TearDown();
        ImagePickerPresenting::registerFactory({});
        SceneRegistry::shared().clear();
    }

    void open(const QStringList& types) {
        presenter = openImagePickerWithPresentingElement(*screen, element, &receiver, types);
        settle();
    }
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
    EXPECT_EQ(receiver.answers, QStringList({photos.filePath("a.png")}));

    open({UniformTypeIdentifiers::image});
    grid()->tappedAtCancelButton();
    settle();
    EXPECT_EQ(receiver.answers.last(), "cancelled");
}

TEST_F(ImagePicker, OnThePhoneIdiomTheGridCoversTheWindow) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    open({UniformTypeIdentifiers::image});
    ASSERT_TRUE(grid());
    EXPECT_EQ(grid()->modalPresentationStyle(), PresentationStyle::FullWindow);
}

TEST_F(ImagePicker, WithoutAFolderAFileDialogAsksForFilesOfTheKinds) {
    library->setFolder(photos.filePath("not-there"));
    open({UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie});
    EXPECT_FALSE(grid());
    ASSERT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(dialogs.files[0].mimeTypes, QStringList({"image/*", "video/*"}));
    const QString chosen = photos.addPicture("pick me.png", Qt::red);
    dialogs.files[0].chosen({QUrl::fromLocalFile(chosen)});
    EXPECT_EQ(receiver.answers, QStringList({chosen}));

    open({UniformTypeIdentifiers::image});
    dialogs.files[1].chosen({});
    EXPECT_EQ(receiver.answers.last(), "cancelled");
}

TEST_F(ImagePicker, AnswersAfterTheScreenOrThePresenterWentAreDropped) {
    library->setFolder(photos.filePath("not-there"));
    auto* gone = new RecordingScreen;
    presenter = openImagePickerWithPresentingElement(*screen, element, gone, {UniformTypeIdentifiers::image});
    delete gone;
    dialogs.files[0].chosen({});  // nobody to tell

    open({UniformTypeIdentifiers::image});
    presenter.reset();
    dialogs.files[1].chosen({});
    EXPECT_TRUE(receiver.answers.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
