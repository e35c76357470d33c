// Leaving the editor and Done: the discard confirmation, the checks of a public program, and the
// saves through the content manager over its store and the fake content service.
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/views/Button.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/programs/editing/EditorFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// The two ways out, the left item and Done, are triggered directly. Their results are read in
// three places: the delegate's list, the stored program, and the service's log of requests.
class LeavingAndSaving : public EditorFixture {
protected:
    // Whether the editor is still shown: presented over the list, or on top of the details' stack.
    bool editorShown(int source) {
        // Any presented screen counts, since the editor's own stack is one. An alert lying over
        // the editor does not change the answer.
        if (source == EditProgramViewController::FromProgramsList) return top() != nullptr;
        // Alerts are presented rather than pushed, so the pushed editor is still found on top of
        // the stack while a sheet is open over it.
        return base->navigationController() && base->navigationController()->topViewController() != base;
    }
    // Settling does not wait for an answer from the service. A test that expects a save follows
    // this with runUntil.
    void done(EditProgramViewController* editor) {
        editor->doneButtonTapped(editor->doneItem());
        settle();
    }
    ProgramModelPtr storedWithIdentifier(const QString& identifier) {
        const StoreResults found = store().objects(programModelClassName, QStringLiteral("identifier == %@"), {identifier});
        return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
    }

    PhotoFolder photos;
};

// Four rounds, each source with each way out. The assertion before the tap shows that the editor
// was up, so the false afterwards means that it left.
TEST_F(LeavingAndSaving, WithoutChangesCloseBackAndDoneLeaveAsOpened) {
    enum class Tap { Left, Done };
    for (const int source : {int(EditProgramViewController::FromProgramsList), int(EditProgramViewController::FromDetails)}) {
        for (const Tap tap : {Tap::Left, Tap::Done}) {
            EditProgramViewController* editor = open(stored("Still"), source);
            ASSERT_TRUE(editorShown(source));
            if (tap == Tap::Left) editor->leftItem()->trigger();
            else done(editor);
            settle();
            EXPECT_FALSE(editorShown(source)) << source << int(tap);
            // The list is not cleared between rounds, so one unwanted save in any round would fail
            // this and all later rounds.
            EXPECT_TRUE(delegate.saved.isEmpty());
        }
    }
}

TEST_F(LeavingAndSaving, ChangesAreDiscardedOnlyAfterAsking) {
    const ProgramModelPtr program = stored("Kept");
    EditProgramViewController* editor = open(program, EditProgramViewController::FromDetails);
    // This changes the editor's copy; the stored program still reads "Kept", which is checked at
    // the end.
    editor->program()->setTitle(QStringLiteral("Changed"));
    editor->reloadMediaRowWithAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photos.addPicture("p.png", Qt::red)), QString(), 1));
    editor->leftItem()->trigger();
    settle();
    auto* sheet = shownAs<UIAlertController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "Are you sure you want to discard your changes?");
    QStringList titles;
    for (const UIAlertActionPtr& action : sheet->actions()) titles << action->title();
    EXPECT_EQ(titles, (QStringList{"Discard Changes", "Cancel"}));
    screenshot(*window, "edit-program-discard");
    choose("Cancel");
    // Cancelling must leave both the editor and its edits in place, or the second attempt below
    // would have nothing to ask about.
    EXPECT_TRUE(editorShown(0));
    EXPECT_TRUE(editor->program()->assetInfo());

    // Holds the copy by its shared pointer, because the editor is gone by the time its media is
    // checked.
    const ProgramModelPtr edited = editor->program();
    editor->leftItem()->trigger();
    settle();
    choose("Discard Changes");
    EXPECT_FALSE(editorShown(0));
    EXPECT_EQ(edited->assetInfo(), program->assetInfo()) << "the stored media is put back";
    EXPECT_EQ(program->title(), "Kept");
    // Asking and discarding are local matters; neither may reach the service.
    EXPECT_TRUE(service.requests().isEmpty());
}

// Each "review" row meets one more requirement than the row before, and the alert must name the
// first one missing. The first row lacks all three and still speaks of media alone.
TEST_F(LeavingAndSaving, APublicProgramNeedsMediaADescriptionAndARobotInThatOrder) {
    const QString picture = photos.addPicture("shown.png", Qt::yellow);
    const struct {
        bool media;
        bool description;
        bool robots;
        QString status;
        QString title;
        QString message;
    } cases[] = {
        {false, false, false, "review", "Media Required", "Please add an image or video to showcase what you created."},
        {true, false, false, "review", "Description Required", "Describe what you created so other users can follow along."},
        {true, true, false, "review", "Robot Required", "Please pick at least one robot that the program is intended for."},
        {false, false, false, "rejected", "", ""},
    };
    for (const auto& each : cases) {
        EditProgramViewController* editor = open(stored("Shared"), EditProgramViewController::FromProgramsList);
        const ProgramModelPtr& edited = editor->program();
        edited->setIsPublic(true);
        edited->setStatus(each.status);
        edited->setContentDescription(each.description ? std::optional<QString>("Spins.") : std::nullopt);
        // Every row has robots set to false, so the list is emptied in each round; a true would
        // keep the robots the program came with.
        edited->setRobots(each.robots ? edited->robots() : RobotModelList{});
        if (each.media) edited->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(picture), QString(), 1));
        // The rejected program gets past the checks and is saved, so the service has an answer
        // ready should the save reach it.
        service.script("PATCH", "/api/v1/programs/41/", programReply("41"));
        done(editor);
        auto* alert = shownAs<GenericAlertViewController>();
        if (each.title.isEmpty()) {
            EXPECT_FALSE(alert) << "a rejected program is not checked";
        } else {
            ASSERT_TRUE(alert) << each.title.toStdString();
            EXPECT_EQ(alert->headerText(), each.title);
            EXPECT_EQ(alert->bodyText(), each.message);
            EXPECT_EQ(alert->primaryButton()->currentTitle(), "OK");
            alert->primaryButtonTapped();
            settle();
            // Holds because the rejected row is the last: its save may add to the delegate's list,
            // which this check would trip over in a later round.
            EXPECT_TRUE(delegate.saved.isEmpty());
        }
        runUntil([&] { return !ProgressHud::isVisible(); });
        // Takes the old editor and any alert away before the next row opens its own window.
        window.reset();
        settle();
    }
}

TEST_F(LeavingAndSaving, APublicProgramIsMadePrivateWhenSaved) {
    const ProgramModelPtr program = stored("Famous");
    // The program here is the stored object, so it is changed inside a write. This happens before
    // open(), because the editor's copy is taken there and has to be public too.
    store().write([&] {
        program->setIsPublic(true);
        program->setStatus(QStringLiteral("public"));
    });
    service.script("PATCH", "/api/v1/programs/41/", programReply("41"));
    service.script("GET", "/api/v1/programs/41/", programReply("41", {{"modified_date", "2001-01-01T00:00:00.00000Z"}}));
    EditProgramViewController* editor = open(program, EditProgramViewController::FromProgramsList);
    editor->program()->setTitle(QStringLiteral("Famous, again"));
    done(editor);
    auto* sheet = shownAs<UIAlertController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "This program is public. If you save these changes it will be changed back to private.");
    // After a cancel nothing is saved and the stored program stays public, but the edit remains,
    // so the next Done asks the same question again.
    choose("Cancel");
    EXPECT_TRUE(delegate.saved.isEmpty());
    EXPECT_TRUE(program->isPublic());

    done(editor);
    choose("Save");
    runUntil([&] { return !delegate.saved.isEmpty(); });
    // The stored object itself is checked here, and the delegate's separate copy below; both have
    // to have become private.
    EXPECT_FALSE(program->isPublic());
    EXPECT_EQ(program->title(), "Famous, again");
    EXPECT_FALSE(delegate.saved.first()->isPublic());
    EXPECT_FALSE(delegate.saved.first()->store()) << "the delegate gets a copy";
    EXPECT_TRUE(editorShown(1)) << "the editor never closes itself";
}

TEST_F(LeavingAndSaving, ASaveWithMediaGoesUpAtOnceInParts) {
    const ProgramModelPtr program = stored("Filmed");
    // The reply names no description, so the text the delegate is later checked for comes from the
    // edit and was not wiped by the reply.
    service.script("PATCH", "/api/v1/programs/41/", programReply("41", {{"title", "Filmed"}}));
    EditProgramViewController* editor = open(program, EditProgramViewController::FromProgramsList);
    editor->reloadMediaRowWithAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photos.addPicture("frame.png", Qt::cyan)), QString(), 1));
    editor->program()->setContentDescription(QStringLiteral("Now with a picture."));
    // Drops the events of opening and attaching, so that the comparison at the end sees just what
    // the save reports.
    takeEvents();
    done(editor);
    // The loop has not yet been run until the reply is in, so the HUD still shows the save under
    // way.
    EXPECT_EQ(ProgressHud::status(), "Saving Program...");
    runUntil([&] { return !delegate.saved.isEmpty(); });
    // Exactly one request: the picture and the text travel together as parts of the same PATCH,
    // not as two calls.
    ASSERT_EQ(service.count("PATCH", "/api/v1/programs/41/"), 1);
    QStringList parts;
    for (const RecordedPart& part : service.requests().last().parts) parts << part.name;
    EXPECT_TRUE(parts.contains("media")) << parts.join(',').toStdString();
    EXPECT_TRUE(parts.contains("description"));
    EXPECT_EQ(delegate.saved.first()->contentDescription(), "Now with a picture.");
    EXPECT_EQ(takeEvents(), QStringList{"program saved {program id: 41}"});
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_TRUE(editorShown(1));
}

TEST_F(LeavingAndSaving, AFailedSaveKeepsTheEditorOpenWithItsEdits) {
    const ProgramModelPtr program = stored("Fragile");
    service.script("PATCH", "/api/v1/programs/41/", FakeReply::serviceError(400, 12, "Refused"));
    EditProgramViewController* editor = open(program, EditProgramViewController::FromDetails);
    // The attached media makes this a save that goes up at once, so the refusal comes back to this
    // editor and not to a later pass.
    editor->reloadMediaRowWithAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(photos.addPicture("f.png", Qt::gray)), QString(), 1));
    editor->program()->setTitle(QStringLiteral("Fragile, edited"));
    done(editor);
    // Waits for the error and not for the delegate, which is never called when a save fails.
    runUntil([&] { return ProgressHud::display() == HudDisplay::Error; });
    EXPECT_TRUE(delegate.saved.isEmpty());
    EXPECT_TRUE(editorShown(0));
    EXPECT_EQ(editor->program()->title(), "Fragile, edited");
    EXPECT_TRUE(editor->program()->assetInfo());
    // Nothing the user made is lost: the store holds the edit until the next pass sends it.
    EXPECT_EQ(program->title(), "Fragile, edited");
    EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
}

TEST_F(LeavingAndSaving, NobodySignedInSavesOnTheDeviceEvenAProgramNoLongerStored) {
    accounts.setCurrentUser(nullptr);
    for (const bool stillStored : {true, false}) {
        // Each round has its own identifier, so the program edited in the first round cannot be
        // mistaken for the one deleted in the second.
        const ProgramModelPtr program = stored("Local", stillStored ? "41" : "42");
        EditProgramViewController* editor = open(program, EditProgramViewController::FromProgramsList);
        editor->program()->setTitle(stillStored ? QStringLiteral("Local, edited") : QStringLiteral("Rescued"));
        // Deleted while the editor is open, so the editor's copy is all that is left to save. The
        // deleted object is not read again; the checks below search the store by title instead.
        if (!stillStored) store().write([&] { store().deleteObject(program); });
        // The size check below counts the saves of one round.
        delegate.saved.clear();
        done(editor);
        // Stopping on an error as well lets a failed save end the wait, and the assertion below
        // then reports the round it happened in.
        runUntil([&] { return !delegate.saved.isEmpty() || ProgressHud::display() == HudDisplay::Error; });
        ASSERT_EQ(delegate.saved.size(), 1) << stillStored;
        EXPECT_EQ(delegate.saved.first()->title(), stillStored ? "Local, edited" : "Rescued");
        if (stillStored) {
            EXPECT_EQ(program->title(), "Local, edited");
        } else {
            const StoreResults found = store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Rescued")});
            ASSERT_EQ(found.count(), 1) << "kept as a new program of the user's";
            const auto rescued = std::dynamic_pointer_cast<ProgramModel>(found.at(0));
            EXPECT_EQ(rescued->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
            // The code was given by stored() under the old title, so finding it here shows that
            // the program's file was rescued along with the edited title.
            EXPECT_EQ(rescued->programFile()->data(), "code of Local");
        }
        window.reset();
        settle();
    }
    // Covers both rounds: without a user, saving stays on the device.
    EXPECT_TRUE(service.requests().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
