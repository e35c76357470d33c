/*
 * Checks how ProgramEdits changes the two sharing flags of a program, what it reports to
 * analytics, and how it marks a program for a later sync. A flag change is tried on a held
 * program, on a plain copy whose stored twin must follow, on a program the store does not know,
 * and on a deleted one. Events are read back through the recording client of the fixture.
 */
#include "tests/app/content/edits/EditsFixture.h"

namespace kuldar {
namespace {

class SharingTest : public test::EditsTest {};

TEST_F(SharingTest, AHeldProgramChangesInItsStoreAndSharingIsReported) {
    const ProgramModelPtr held = stored(program("L"));
    ProgramEdits::updateSharedWithOption(*held, ProgramEdits::ShareWithTeacher, true);
    ProgramEdits::updateSharedWithOption(*held, ProgramEdits::ShareWithClassmates, true);
    // Reopening before the read makes the checks rely on what was saved and not on the object
    // changed above.
    reopen();
    const auto reread = store->objectForPrimaryKey<ProgramModel>("L");
    EXPECT_TRUE(reread->sharedWithTeacher());
    EXPECT_TRUE(reread->sharedWithClassmates());
    EXPECT_EQ(sharedEvents(), (QStringList{"teacher", "classmates"}));
}

TEST_F(SharingTest, ClearingAFlagIsNotReported) {
    const ProgramModelPtr original = program("L");
    original->setValue("sharedWithClassmates", true);
    const ProgramModelPtr held = stored(original);
    ProgramEdits::updateSharedWithOption(*held, ProgramEdits::ShareWithClassmates, false);
    EXPECT_FALSE(held->sharedWithClassmates());
    EXPECT_TRUE(sharedEvents().isEmpty());
}

TEST_F(SharingTest, APlainProgramChangesWithItsStoredCopy) {
    const ProgramModelPtr held = stored(program("L"));
    const ProgramModelPtr edited = editableCopy(held);
    ProgramEdits::updateSharedWithOption(*edited, ProgramEdits::ShareWithTeacher, true);
    EXPECT_TRUE(edited->sharedWithTeacher());
    EXPECT_TRUE(held->sharedWithTeacher());
    // The call must close any transaction it opened for the stored copy.
    EXPECT_FALSE(store->inWriteTransaction());

    const ProgramModelPtr unstored = program("elsewhere");
    ProgramEdits::updateSharedWithOption(*unstored, ProgramEdits::ShareWithClassmates, true);
    EXPECT_TRUE(unstored->sharedWithClassmates());
    EXPECT_EQ(store->objectForPrimaryKey<ProgramModel>("elsewhere"), nullptr) << "nothing is added";
    // One event comes from each call: the stored program's edit and the unstored program's edit
    // are both reported.
    EXPECT_EQ(sharedEvents(), (QStringList{"teacher", "classmates"}));
}

TEST_F(SharingTest, OtherOptionsChangeNoFlagAndADeletedProgramNothingAtAll) {
    const ProgramModelPtr held = stored(program("L"));
    ProgramEdits::updateSharedWithOption(*held, 2, true);
    EXPECT_FALSE(held->sharedWithTeacher());
    EXPECT_FALSE(held->sharedWithClassmates());
    EXPECT_EQ(sharedEvents(), QStringList{"classmates"}) << "any option but the teacher reports classmates";

    // After this the held pointer still exists but its record is gone, and the next call must
    // leave both the flag and the event list alone.
    store->write([&] { store->deleteObject(held); });
    ProgramEdits::updateSharedWithOption(*held, ProgramEdits::ShareWithTeacher, true);
    EXPECT_FALSE(held->sharedWithTeacher());
    // The one event left is the one reported for option 2 above.
    EXPECT_EQ(sharedEvents().size(), 1);
}

TEST_F(SharingTest, ALaterSyncMarksTheProgramChangedAndStoresIt) {
    const ProgramModelPtr fresh = program("new");
    ProgramEdits::shouldSyncProgramLater(fresh);
    // A program that was in no store is added itself, not as a copy, so the caller's pointer is
    // now the held object.
    EXPECT_EQ(fresh->store(), store.get());
    EXPECT_EQ(fresh->databaseStatus(), 1);

    const ProgramModelPtr original = program("L");
    // Starts at 0 so that the 1 read back after reopening can only come from the call.
    original->setDatabaseStatus(0);
    const ProgramModelPtr held = stored(original);
    store->write([&] { ProgramEdits::shouldSyncProgramLater(held); });  // joins the caller's transaction
    reopen();
    EXPECT_EQ(store->objectForPrimaryKey<ProgramModel>("L")->databaseStatus(), 1);
    EXPECT_EQ(store->objectForPrimaryKey<ProgramModel>("new")->databaseStatus(), 1);
}

}  // namespace
}  // namespace kuldar
