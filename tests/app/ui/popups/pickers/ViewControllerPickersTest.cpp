/*
 * Covers the helpers with which a screen opens pickers and toasts: documents by way of the file
 * dialogs, the registered image picker, a toast on the key window, and the mapping of kinds and
 * type identifiers to content types. The document tests open a request, which the fixture's
 * dialogs merely record, and answer it later by calling its stored callback. That gap lets them
 * delete the receiver or the picker before the answer comes.
 */
#include "tests/app/ui/popups/pickers/PickersFixture.h"

#include "app/platform/Window.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/popups/pickers/DocumentPicker.h"
#include "app/ui/popups/pickers/ImagePickerPresenterDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"

namespace kuldar::test {
namespace {

// A screen that takes documents; a QObject, so a picker sees it go.
class DocumentScreen : public QObject, public DocumentPickerDelegate {
public:
    // An empty optional is a cancelled dialog, kept in the list so that it can be told from no
    // answer at all.
    void didSelectDocumentWithURL(const std::optional<QString>& url) override { answers.append(url); }
    QList<std::optional<QString>> answers;
};

using Pickers = PickersFixture;

TEST_F(Pickers, DocumentKindsBecomeContentTypesOnePerKind) {
    EXPECT_EQ(documentPickerContentTypes({0, 1, 2, 3, 4}),
              QStringList({"image/*", "video/*", "video/mp4", "image/png", "image/jpeg"}));
    EXPECT_EQ(documentPickerContentTypes({0, 7}), QStringList({"image/*", "image/*"})) << "an unknown kind is an image";
    EXPECT_EQ(documentPickerContentTypes({-1, 3, 3}), QStringList({"image/*", "image/png", "image/png"}));
    EXPECT_TRUE(documentPickerContentTypes({}).isEmpty());
}

// The screen gets one link even when several files were chosen: the first, percent-encoded, with
// its slashes left as they are.
TEST_F(Pickers, TheFirstChosenFileReachesTheScreenAsItsEncodedLink) {
    auto* screen = new ViewController;
    show(screen, {600, 400});
    DocumentScreen receiver;
    DocumentPicker picker(&receiver);
    openDocumentPickerWith(*screen, {1, 2}, &picker);
    ASSERT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(dialogs.files[0].parent, screen);
    EXPECT_EQ(dialogs.files[0].mimeTypes, QStringList({"video/*", "video/mp4"}));

    // A space and a letter outside ASCII make the encoding visible: the space becomes %20 and é,
    // two bytes in UTF-8, becomes %C3%A9.
    const QString first = photos.addFile("My Clip é.mp4", "x");
    dialogs.files[0].chosen({QUrl::fromLocalFile(first), QUrl::fromLocalFile(photos.addFile("other.mp4", "x"))});
    ASSERT_EQ(receiver.answers.size(), 1);
    ASSERT_TRUE(receiver.answers[0]);
    EXPECT_EQ(*receiver.answers[0], "file://" + QString::fromUtf8(QUrl::toPercentEncoding(first, "/")));
    EXPECT_TRUE(receiver.answers[0]->contains("My%20Clip%20%C3%A9.mp4"));
    EXPECT_EQ(QUrl(*receiver.answers[0]).toLocalFile(), first) << "the screen turns it back into the file";

    openDocumentPickerWith(*screen, {0}, &picker);
    // Requests pile up in the list, so the second one is at index 1. An empty choice means the
    // dialog was cancelled.
    dialogs.files[1].chosen({});
    ASSERT_EQ(receiver.answers.size(), 2);
    EXPECT_FALSE(receiver.answers[1]) << "cancelled";
}

// The dialog's callback can outlive both objects it serves. First the receiver goes, and the
// picker's delegate reads as null. Then the picker itself goes, and its receiver must hear
// nothing, not even a cancellation.
TEST_F(Pickers, AnAnswerAfterTheScreenOrItsPickerWentIsDropped) {
    auto* screen = new ViewController;
    show(screen, {600, 400});
    auto* receiver = new DocumentScreen;
    DocumentPicker picker(receiver);
    openDocumentPickerWith(*screen, {0}, &picker);
    delete receiver;
    dialogs.files[0].chosen({QUrl::fromLocalFile(photos.addPicture("a.png", Qt::red))});
    // The same callback is called again with an empty choice, because cancelling takes a different
    // path to the delegate than a file does.
    dialogs.files[0].chosen({});
    EXPECT_EQ(picker.delegate(), nullptr);

    DocumentScreen stays;
    auto* gone = new DocumentPicker(&stays);
    openDocumentPickerWith(*screen, {0}, gone);
    delete gone;
    dialogs.files[1].chosen({});
    EXPECT_TRUE(stays.answers.isEmpty());
}

// The first call has no key window to show on and must simply do nothing. The message checked at
// the end is the second one.
TEST_F(Pickers, AToastShowsOnTheKeyWindowAndNowhereWithoutOne) {
    auto* screen = new ViewController;
    showToastWith(*screen, "Nowhere");  // no window is shown yet
    show(screen, {600, 400});
    showToastWith(*screen, "Answer submitted");
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Answer submitted");
}

TEST_F(Pickers, ThePortraitReturnLeavesTheWindowAsItIs) {
    auto* screen = new AppViewController;
    show(screen, {600, 400});
    // With the phone idiom, where a return to portrait would matter most, the window still keeps
    // its 600 by 400.
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    willLockPortraitOrientation(*screen);
    EXPECT_EQ(window->size(), QSize(600, 400));
}

// A presenter as its subsystem would register one.
class FakePresenter : public ImagePickerPresenting {
public:
    // Counted so that the test can tell one show from none or two.
    void show() override { ++shows; }
    int shows = 0;
    ViewController* presenting = nullptr;
    QWidget* element = nullptr;
    QStringList mediaTypes;
};

// Does nothing with the answers, as the test just needs a delegate to pass along.
class NoDelegate : public ImagePickerPresenterDelegate {
public:
    void imagePickerDidPickAssetWithLocalIdentifier(const QString&) override {}
    void imagePickerDidCancel() override {}
};

// Without a factory the helper returns null. With one, it returns the presenter that the factory
// made, already shown once, and the caller owns it.
TEST_F(Pickers, TheImagePickerIsTheRegisteredPresenterShown) {
    auto* screen = new ViewController;
    show(screen, {600, 400});
    NoDelegate delegate;
    EXPECT_EQ(openImagePickerWithPresentingElement(*screen, nullptr, &delegate, {}), nullptr) << "none registered";

    ImagePickerPresenting::registerFactory([](ViewController* presenting, QWidget* element, ImagePickerPresenterDelegate*,
                                              const QStringList& types) -> std::unique_ptr<ImagePickerPresenting> {
        auto presenter = std::make_unique<FakePresenter>();
        presenter->presenting = presenting;
        presenter->element = element;
        presenter->mediaTypes = types;
        return presenter;
    });
    QWidget element(screen);
    std::unique_ptr<ImagePickerPresenting> made =
        openImagePickerWithPresentingElement(*screen, &element, &delegate, {UniformTypeIdentifiers::image});
    // The factory is registered for the whole process. It is taken out before the checks, because
    // a failing ASSERT would leave the test early and keep it registered.
    ImagePickerPresenting::registerFactory({});
    auto* presenter = dynamic_cast<FakePresenter*>(made.get());
    ASSERT_TRUE(presenter);
    EXPECT_EQ(presenter->shows, 1);
    EXPECT_EQ(presenter->presenting, screen);
    EXPECT_EQ(presenter->element, &element);
    EXPECT_EQ(presenter->mediaTypes, QStringList({"public.image"}));
}

// Unlike the document kinds, unknown identifiers are dropped here and repeats are merged, with the
// first mention setting the order: five identifiers give three content types.
TEST_F(Pickers, TypeIdentifiersBecomeContentTypes) {
    EXPECT_EQ(UniformTypeIdentifiers::mimeTypes({"public.image", "public.movie", "public.png", "com.other", "public.image"}),
              QStringList({"image/*", "video/*", "image/png"}));
}

}  // namespace
}  // namespace kuldar::test
