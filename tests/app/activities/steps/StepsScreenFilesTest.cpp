// The steps screen's files, downloaded from a loopback server: pictures, PDF documents and text
// shown inside the application, a program file opened as a new program, anything else refused.
#include "app/activities/steps/StepFilePreviewScreen.h"
#include "app/activities/steps/StepOtherFileCell.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/content/DownloadFileOperation.h"
#include "app/platform/NavigationItem.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/activities/steps/StepsScreenFixture.h"
#include "tests/support/Click.h"
#include "tests/support/SpinUntil.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>

namespace kuldar::test {
namespace {

QByteArray png() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray pdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter first and then the writer, which completes the
        // document. Reading the buffer before that would give an unfinished PDF. No new page is
        // started, hence the page count of 1 expected later.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Wheel sizes"));
    }
    return buffer.data();
}

class StepsFiles : public StepsScreen {
protected:
    StepsFiles() {
        // The files root is shared by the whole process. It points into this test's temporary
        // folder, so a kept download cannot satisfy another test, and the destructor resets it.
        StepModel::setFilesRoot(folder.filePath("files"));
        // Path, then content type and body. The program files and the .exe share one content type,
        // so only their names or contents can tell them apart.
        const QList<std::pair<QString, std::pair<QByteArray, QByteArray>>> files = {
            {"/robot.png", {"image/png", png()}},
            {"/guide.pdf", {"application/pdf", pdf()}},
            {"/notes.txt", {"text/plain", "Bring spare batteries."}},
            {"/square.lab", {"application/octet-stream", R"({"name": "Square", "data": "<xml></xml>", "programType": "block", "identifier": "p-1", "localId": "l-1"})"}},
            {"/broken.lab", {"application/octet-stream", "{ not a program"}},
            {"/nameless.lab", {"application/octet-stream", R"({"data": "<xml></xml>"})"}},
            {"/setup.exe", {"application/octet-stream", "MZ\x90"}},
        };
        // The handlers run long after the loop has ended, so they hold copies of the path and the
        // file. Each request raises its path's count, which is how a test sees whether a file was
        // fetched again.
        for (const auto& [path, file] : files)
            server.route(path, [this, path, file] {
                ++requests[path];
                return QHttpServerResponse(file.first, file.second);
            });
        server.route("/gone.txt", [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound); });
        // No port is named, so the system picks a free one, and 0 means that listening failed. The
        // step's addresses contain the port and can therefore be built only after this.
        port = server.listen(QHostAddress::LocalHost);
        EXPECT_GT(port, 0);
        QStringList addresses;
        for (const char* name : {"robot.png", "guide.pdf", "notes.txt", "square.lab", "broken.lab", "nameless.lab", "setup.exe", "gone.txt", "spare-1.txt", "spare-2.txt", "spare-3.txt"})
            addresses.append(address(name));
        // Started, so no start bar lies over the last rows; the spare last rows, never tapped, are
        // those the program screen's card for a new program covers at the end of the list.
        deviceChallenge(QStringLiteral("c1"));
        activity->setSteps({stepFrom({{"title", "Files"}, {"order", 1}, {"id", "s1"}, {"others", QJsonArray::fromStringList(addresses)}})});
    }
    ~StepsFiles() override {
        // Runs before the base destructor takes the window down, so the HUD is dismissed while its
        // window still exists.
        ProgressHud::dismiss();
        StepModel::setFilesRoot(QString());
    }
    QString address(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name); }
    // Taps the file's row and waits until the HUD has gone or shows an error, or a screen has
    // come up.
    void openFile(ActivityStepContainerScreen& steps, const QString& name) {
        // An error left by the file before would end the wait below at once and be taken for this
        // file's result.
        ProgressHud::dismiss();
        settle();
        StepOtherFileCell* row = nullptr;
        // Each row is scrolled to the top before its cell is asked for, so the matching row is
        // also left in view for the click. Rows of other kinds give a null cast and are passed
        // over.
        for (int item = 0; item < steps.collectionView()->numberOfItemsInSection(0) && !row; ++item) {
            steps.collectionView()->scrollToItemAtIndexPath({0, item}, CollectionView::ScrollPosition::Top, false);
            settle();
            auto* cell = qobject_cast<StepOtherFileCell*>(steps.collectionView()->cellForItemAtIndexPath({0, item}));
            if (cell && cell->fileButton()->titleForState(Button::Normal) == name) row = cell;
        }
        // A failed assertion here leaves only this method; the calling test goes on, so it has to
        // check the outcome itself.
        ASSERT_TRUE(row) << name.toStdString();
        // Clicked as the system clicks, on whatever lies on top of the row.
        QWidget* button = row->fileButton();
        const QPoint at = button->mapTo(window.get(), button->rect().center());
        QWidget* onTop = window->childAt(at);
        // The topmost widget may be a child of the button, which still counts as hitting it.
        // Anything else would swallow the click, and its class name goes into the failure message.
        ASSERT_TRUE(onTop == button || button->isAncestorOf(onTop))
            << name.toStdString() << ": covered by " << (onTop ? onTop->metaObject()->className() : "nothing");
        clickAt(*window, at);
        // The server's replies arrive in real time while the screen's own tasks wait in the test
        // queue, so each pass settles before looking for one of the possible outcomes.
        spinUntil([&] {
            settle();
            return !ProgressHud::isVisible() || ProgressHud::display() == HudDisplay::Error || preview() || openedProgram();
        });
        settle();
    }
    StepFilePreviewScreen* preview() const { return window->findChild<StepFilePreviewScreen*>(); }
    // A program screen over the activity's.
    CanvasContainerViewController* openedProgram() const {
        for (auto* canvas : window->findChildren<CanvasContainerViewController*>())
            if (canvas != screen) return canvas;
        return nullptr;
    }
    // A dismissed screen waiting for its deferred deletion would still be found by preview() and
    // pass for the next file's, so those deletions are sent here. With no preview up, this only
    // settles.
    void closePreview() {
        if (StepFilePreviewScreen* shown = preview()) shown->dismiss(false);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QHttpServer server;
    int port = 0;
    QMap<QString, int> requests;
};

TEST_F(StepsFiles, PicturesDocumentsAndTextAreShownInsideTheApplicationAndDownloadedOnce) {
    ActivityStepContainerScreen& steps = openActivity("c1");
    struct Case {
        const char* name;
        StepFilePreviewScreen::Kind kind;
    };
    for (const Case& c : {Case{"robot.png", StepFilePreviewScreen::Kind::Image}, Case{"guide.pdf", StepFilePreviewScreen::Kind::Pdf},
                          Case{"notes.txt", StepFilePreviewScreen::Kind::Text}}) {
        openFile(steps, c.name);
        StepFilePreviewScreen* shown = preview();
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(shown->kind(), c.kind) << c.name;
        EXPECT_FALSE(ProgressHud::isVisible()) << c.name << ": the HUD closes";
        EXPECT_EQ(shown->navigationItem()->title(), c.name) << "the file's own name";
        ASSERT_TRUE(steps.previewItem());
        EXPECT_EQ(steps.previewItem()->previewItemURL, shown->file());
        // A label as the content view is no failure in itself; only one carrying the unreadable
        // text is.
        EXPECT_FALSE(qobject_cast<QLabel*>(shown->contentView()) &&
                     qobject_cast<QLabel*>(shown->contentView())->text() == StepFilePreviewScreen::unreadableText)
            << c.name << " is shown";
        if (c.kind == StepFilePreviewScreen::Kind::Pdf) {
            EXPECT_EQ(shown->pdfPageCount(), 1);
            screenshot(*window, "step-file-preview-pdf");
        }
        if (c.kind == StepFilePreviewScreen::Kind::Text) {
            auto* text = qobject_cast<QPlainTextEdit*>(shown->contentView());
            ASSERT_TRUE(text);
            EXPECT_EQ(text->toPlainText(), "Bring spare batteries.");
            screenshot(*window, "step-file-preview-text");
        }
        closePreview();
        // The second opening shows the kept file at once.
        openFile(steps, c.name);
        EXPECT_TRUE(preview()) << c.name;
        // Still 1 after two openings: the first fetched the file, and the second added no request.
        EXPECT_EQ(requests.value(QStringLiteral("/") + c.name), 1) << c.name;
        closePreview();
    }
}

TEST_F(StepsFiles, AProgramFileOpensAsANewProgramWithFreshIdentifiers) {
    ActivityStepContainerScreen& steps = openActivity("c1");
    openFile(steps, "square.lab");
    CanvasContainerViewController* opened = openedProgram();
    ASSERT_TRUE(opened) << "a program screen over the activity";
    ASSERT_TRUE(opened->canvas());
    // The test reports the canvas as loaded itself, before it reads the program from it.
    opened->canvasLoaded(std::nullopt);
    const ProgramModelPtr program = opened->canvas()->program();
    ASSERT_TRUE(program);
    EXPECT_EQ(program->title(), "Square");
    EXPECT_NE(program->identifier(), "p-1");
    EXPECT_NE(program->localId(), "l-1");
    // The identifier is optional, and a missing one would also differ from "p-1". This check makes
    // sure that a new one was really given.
    EXPECT_FALSE(program->identifier().value_or(QString()).isEmpty());
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(StepsFiles, BrokenProgramsUnknownTypesAndFailedDownloadsShowTheirErrors) {
    ActivityStepContainerScreen& steps = openActivity("c1");
    const QString unsupported = "This file type is not supported by your device. Please view this file on the Kuldar Quev web site.";
    // The first file is not valid JSON and the second is valid but has no name; both must end in
    // the same message. The third is refused for its type, and the last carries the server's own
    // 404.
    const QList<std::pair<const char*, QString>> cases = {
        {"broken.lab", DownloadFileOperation::errorDownloadProgram().message()},
        {"nameless.lab", DownloadFileOperation::errorDownloadProgram().message()},
        {"setup.exe", unsupported},
        {"gone.txt", "The server answered with status 404."},
    };
    for (const auto& [name, message] : cases) {
        openFile(steps, name);
        EXPECT_EQ(ProgressHud::display(), HudDisplay::Error) << name;
        EXPECT_EQ(ProgressHud::status().toStdString(), message.toStdString()) << name;
        EXPECT_FALSE(preview()) << name;
        EXPECT_FALSE(openedProgram()) << name;
    }
    const Error error = ActivityStepContainerScreen::unsupportedFileError();
    EXPECT_EQ(error.domain(), "ActivityStepContainerViewController");
    EXPECT_EQ(error.code(), 1001);
}

}  // namespace
}  // namespace kuldar::test
