/*
 * Checks how a FolderExportPicker copies files into a folder the user picks, and what it asks or
 * tells the user on the way. The picker reaches the user only through the callbacks in
 * ExportDialogs, so most tests hand it callbacks that answer at once from the fixture's fields and
 * log their arguments. Source files lie in "written" and arrive in "chosen", both inside a
 * temporary folder. The last test uses the system's real dialogs instead and looks at them on the
 * screen.
 */
#include "app/ui/popups/special/FolderExportPicker.h"

#include "app/platform/ExportStaging.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Written files in one folder, a chosen folder beside it, and dialogs that answer as the test
// says and write down what they were asked.
class FolderExportPickerTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works with paths in a
    // folder that does not exist.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("written") && QDir(root.path()).mkpath("chosen"));
    }

    // Creates a source file and returns its URL. The file is closed when the local QFile goes out
    // of scope, so the content is complete on disk before the picker reads it.
    QUrl written(const QString& name, const QByteArray& text) const {
        const QString path = root.filePath("written/" + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return QUrl::fromLocalFile(path);
    }
    // Gives empty bytes for a missing file as well as for an empty one, so the tests compare
    // against content that is not empty.
    QByteArray chosenFile(const QString& name) const {
        QFile file(root.filePath("chosen/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The callbacks capture the fixture and read its fields when they are called, so a test sets
    // folder and replace before presenting. The fixture must outlive the picker.
    FolderExportPicker picker() {
        ExportDialogs dialogs;
        // Answers before returning, which is why the tests can check the result right after
        // presentForExporting(). An empty folder stands for a cancelled dialog.
        dialogs.chooseFolder = [this](QWidget*, std::function<void(const QString&)> chosen) { chosen(folder); };
        dialogs.confirmReplace = [this](QWidget*, const QString& name) {
            askedToReplace.append(name);
            return replace;
        };
        dialogs.showError = [this](QWidget*, const QString& message) { errors.append(message); };
        dialogs.showSaved = [this](QWidget*, const QString& where) { saved.append(where); };
        return FolderExportPicker(dialogs);
    }

    QTemporaryDir root;
    QString folder;
    bool replace = false;
    QStringList askedToReplace;
    QStringList errors;
    QStringList saved;
};

// The same two files are presented twice. Here they do not lie in the staging folder, so the
// cancelled first round must leave them in place for the second round to copy.
TEST_F(FolderExportPickerTest, FilesAreCopiedIntoTheChosenFolderAndNothingWithoutAFolder) {
    const QList<QUrl> files{written("Gyroscope.csv", "g\n"), written("Location.csv", "l\n")};
    folder.clear();  // the user cancelled
    picker().presentForExporting(files, nullptr);
    EXPECT_TRUE(QDir(root.filePath("chosen")).isEmpty());

    folder = root.filePath("chosen");
    picker().presentForExporting(files, nullptr);
    EXPECT_EQ(chosenFile("Gyroscope.csv"), "g\n");
    EXPECT_EQ(chosenFile("Location.csv"), "l\n");
    EXPECT_TRUE(askedToReplace.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// Files made for the export wait in the staging folder, out of the user's sight, and go once the
// user has answered: into the chosen folder, whose name a toast then gives, or nowhere.
TEST_F(FolderExportPickerTest, StagedFilesGoOnceAnsweredAndTheToastNamesTheFolder) {
    // Makes "written" count as the staging folder, which turns the same kind of files into
    // temporary ones the picker has to remove.
    ExportStaging::setDirectory(root.filePath("written"));
    const QList<QUrl> files{written("Gyroscope.csv", "g\n"), written("Location.csv", "l\n")};
    folder.clear();
    picker().presentForExporting(files, nullptr);
    EXPECT_TRUE(QDir(root.filePath("written")).isEmpty()) << "cancelled: nothing kept anywhere";
    EXPECT_TRUE(QDir(root.filePath("chosen")).isEmpty());
    EXPECT_TRUE(saved.isEmpty());

    // Written anew, because the cancelled round has already removed the first pair.
    const QList<QUrl> again{written("Gyroscope.csv", "g\n")};
    folder = root.filePath("chosen");
    picker().presentForExporting(again, nullptr);
    EXPECT_EQ(chosenFile("Gyroscope.csv"), "g\n");
    EXPECT_TRUE(QDir(root.filePath("written")).isEmpty());
    // One entry in total: the cancelled round added no toast.
    EXPECT_EQ(saved, QStringList{QDir(folder).absolutePath()});
    // The staging folder is a setting of the whole process, so it is reset here or later tests
    // would have their files removed too.
    ExportStaging::setDirectory(std::nullopt);
}

TEST_F(FolderExportPickerTest, AFileAlreadyThereIsReplacedOnlyWhenTheUserAgrees) {
    QFile kept(root.filePath("chosen/Gyroscope.csv"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("mine\n") == 5);
    // Closed before copying so that the five bytes are really in the file and not in a buffer.
    kept.close();
    const QList<QUrl> files{written("Gyroscope.csv", "new\n"), written("Velocity.csv", "v\n")};
    folder = root.filePath("chosen");

    replace = false;
    // copyInto() returns the paths that arrived. The declined Gyroscope.csv is missing from the
    // list, while Velocity.csv, which met no file of its name, is copied without a question.
    EXPECT_EQ(picker().copyInto(files, folder, nullptr), QStringList{root.filePath("chosen/Velocity.csv")});
    EXPECT_EQ(askedToReplace, QStringList{"Gyroscope.csv"});
    EXPECT_EQ(chosenFile("Gyroscope.csv"), "mine\n") << "declined: left as it was";

    replace = true;
    // By now both names exist in the folder, Velocity.csv from the round before.
    picker().copyInto(files, folder, nullptr);
    EXPECT_EQ(chosenFile("Gyroscope.csv"), "new\n");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FolderExportPickerTest, FilesThatCannotBeCopiedAreNamedInOneErrorAndTheOthersArrive) {
    // This URL points to a file that is never created. It comes second in the list, and the one
    // before it must still arrive.
    const QUrl missing = QUrl::fromLocalFile(root.filePath("written/Gone.csv"));
    const QList<QUrl> files{written("Distance.csv", "d\n"), missing};
    picker().copyInto(files, root.filePath("chosen"), nullptr);
    EXPECT_EQ(chosenFile("Distance.csv"), "d\n");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "These files could not be saved: Gone.csv");

    errors.clear();
    // Distance.csv was copied as a plain file above, so no folder can exist beneath it. Just the
    // start of the message is compared, which leaves the reason in the parentheses open.
    picker().copyInto({files[0]}, root.filePath("chosen/Distance.csv/inside"), nullptr);
    ASSERT_EQ(errors.size(), 1) << "a folder that is no folder";
    EXPECT_TRUE(errors[0].startsWith("These files could not be saved: Distance.csv ("));
}

// The system's folder dialog and its replace question show painted in a capture of the whole
// screen, where they once showed as black rectangles while the export was typed blind.
TEST_F(FolderExportPickerTest, TheSystemsDialogsShowPaintedOnTheScreen) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    const ExportDialogs system = ExportDialogs::system();
    // The starting text tells a callback that never ran from one that ran with an empty folder.
    QString chosen = QStringLiteral("unanswered");
    system.chooseFolder(&window, [&](const QString& folder) { chosen = folder; });
    // chooseFolder() returns while its dialog is still open, so the dialog can be found among the
    // window's children and rejected from here.
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(test::paintedOnScreen(*dialog, "export-folder-dialog"));
    dialog->reject();
    EXPECT_TRUE(chosen.isEmpty());

    // The question waits for its answer in a loop of its own: it is looked at from there.
    bool painted = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the question is up; it then does nothing and tries again on
        // the next turn of the event loop.
        if (!box || !box->isVisible()) return;
        // Stopped before the capture so that the timer cannot fire into it again.
        look.stop();
        painted = test::paintedOnScreen(*box, "export-replace-question");
        // Answering ends the question's own loop. Without this click confirmReplace() would not
        // return and the test would hang.
        box->button(QMessageBox::No)->click();
    });
    look.start(0);
    EXPECT_FALSE(system.confirmReplace(&window, QStringLiteral("run.csv")));
    EXPECT_TRUE(painted);
}

}  // namespace
