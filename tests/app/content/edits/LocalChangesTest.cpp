/*
 * Checks when ProgramEdits counts a program as edited. A program with no stored copy is changed
 * once it has content, while one with a stored copy is compared with that copy. The two table
 * tests apply one edit per row to a new starting program, so rows cannot affect each other, and
 * check both the answer and the stored copy handed back through the pointer argument. The other
 * tests cover the robot and text comparisons by themselves and the lookup by identifier.
 */
#include "tests/app/content/edits/EditsFixture.h"

#include <QTemporaryDir>

#include <functional>

namespace kuldar {
namespace {

class LocalChangesTest : public test::EditsTest {};

// An edit made to a program and whether it counts as a change.
struct EditCase {
    const char* what;
    std::function<void(ProgramModel&)> edit;
    bool changed;
};

TEST_F(LocalChangesTest, ANewProgramChangesOnceItHasContent) {
    // With nothing stored to compare with, empty texts and media with an empty address count as no
    // content. The stored comparison below is stricter: there both an empty title and media known
    // only by identifier are changes.
    const EditCase cases[] = {
        {"nothing", [](ProgramModel&) {}, false},
        {"empty texts", [](ProgramModel& p) { p.setTitle(""); p.setContentDescription(""); }, false},
        {"chosen media without address", [](ProgramModel& p) { p.setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "id", 1)); }, false},
        {"a title", [](ProgramModel& p) { p.setTitle("Spin"); }, true},
        {"a description", [](ProgramModel& p) { p.setContentDescription("round"); }, true},
        {"chosen media", [](ProgramModel& p) { p.setAssetInfo(std::make_shared<PHAssetInfo>(QUrl("file:///m.jpg"), "/m.jpg", 1)); }, true},
        {"one robot", [](ProgramModel& p) { p.setRobots({robot(3)}); }, true},
    };
    for (const auto& row : cases) {
        const ProgramModelPtr fresh = program("new");
        row.edit(*fresh);
        // Starts out non-null so that the null check below proves the call clears the pointer when
        // it finds no stored copy.
        ProgramModelPtr storedCopy = fresh;
        EXPECT_EQ(ProgramEdits::hasLocalChanges(*fresh, &storedCopy), row.changed) << row.what;
        EXPECT_EQ(storedCopy, nullptr) << row.what;
    }
}

TEST_F(LocalChangesTest, AStoredProgramComparesInTheFixedOrder) {
    const ProgramModelPtr original = program("L");
    // Two robots let one row show that order and repeats do not matter ({5, 3, 5} equals {3, 5})
    // and another that a dropped robot does ({3} differs).
    original->setRobots({robot(3), robot(5)});
    const ProgramModelPtr held = stored(original);

    const EditCase cases[] = {
        {"nothing (both texts absent)", [](ProgramModel&) {}, false},
        {"robots in another order and repeated", [](ProgramModel& p) { p.setRobots({robot(5), robot(3), robot(5)}); }, false},
        {"an empty title for an absent one", [](ProgramModel& p) { p.setTitle(""); }, true},
        {"the title", [](ProgramModel& p) { p.setTitle("New"); }, true},
        {"the description", [](ProgramModel& p) { p.setContentDescription("d"); }, true},
        {"the robots", [](ProgramModel& p) { p.setRobots({robot(3)}); }, true},
        {"public", [](ProgramModel& p) { p.setIsPublic(true); }, true},
        {"shared with the teacher", [](ProgramModel& p) { p.setValue("sharedWithTeacher", true); }, true},
        {"shared with classmates", [](ProgramModel& p) { p.setValue("sharedWithClassmates", true); }, true},
        {"chosen media", [](ProgramModel& p) { p.setAssetInfo(std::make_shared<PHAssetInfo>(QUrl("file:///p.jpg"), "/p.jpg", 1)); }, true},
        {"chosen media known by identifier only", [](ProgramModel& p) { p.setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "/p.jpg", 1)); }, true},
        {"attached media of the device (never compared)",
         [](ProgramModel& p) { p.setLocalMedia(LocalMediaInfoModel::initWithPath("/v.mp4", "/v.mp4", 2)); }, false},
    };
    for (const auto& row : cases) {
        const ProgramModelPtr edited = editableCopy(held);
        row.edit(*edited);
        ProgramModelPtr storedCopy;
        EXPECT_EQ(ProgramEdits::hasLocalChanges(*edited, &storedCopy), row.changed) << row.what;
        // The stored copy is handed back for unchanged rows too, and it is the held object itself,
        // not a copy of it.
        EXPECT_EQ(storedCopy, held) << row.what;
    }
}

TEST_F(LocalChangesTest, TheNoRobotEntryEqualsNoRobots) {
    const ProgramModelPtr original = program("L");
    original->setRobots({robot(0)});
    const ProgramModelPtr held = stored(original);
    const ProgramModelPtr edited = editableCopy(held);
    edited->setRobots({});
    EXPECT_FALSE(ProgramEdits::hasLocalChanges(*edited));
    EXPECT_TRUE(ProgramEdits::compareRobots(*edited, held->robots()));
    // The second argument is the stored side. Identifier 0 is dropped from that side only, so {0}
    // against an empty list still differs.
    EXPECT_FALSE(ProgramEdits::compareRobots(*held, {})) << "only the stored side drops it";
    // The stored {0} shrinks to an empty list while the edited side keeps both 0 and 3, so the two
    // differ.
    edited->setRobots({robot(0), robot(3)});
    EXPECT_FALSE(ProgramEdits::compareRobots(*edited, held->robots()));
}

TEST_F(LocalChangesTest, TheStoredCopyIsFoundByIdentifierWhenTheLocalIdIsUnknown) {
    const ProgramModelPtr original = program("L");
    original->setIdentifier("svc-7");
    original->setTitle("Stored");
    const ProgramModelPtr held = stored(original);
    // Its local id matches nothing in the store, which leaves the shared identifier as the only
    // link to the held program.
    const ProgramModelPtr other = program("another-device");
    other->setIdentifier("svc-7");
    other->setTitle("Stored");
    ProgramModelPtr storedCopy;
    EXPECT_FALSE(ProgramEdits::hasLocalChanges(*other, &storedCopy));
    EXPECT_EQ(storedCopy, held);
    EXPECT_TRUE(ProgramEdits::compareTitle(*other, "Stored"));
    EXPECT_FALSE(ProgramEdits::compareTitle(*other, std::nullopt));
    EXPECT_TRUE(ProgramEdits::compareContentDescription(*other, std::nullopt));
    // Texts compare strictly: an absent description equals an absent one but not an empty one.
    EXPECT_FALSE(ProgramEdits::compareContentDescription(*other, ""));
}

}  // namespace
}  // namespace kuldar
