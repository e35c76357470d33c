// The my-programs popup's rules as tables: the warning, the sizes and the completeness check.
#include "app/activities/upload/UploadMyProgramsRules.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Checks the popup's rules as plain functions, with no window, store or service. Each test walks a
// table of inputs and expected results, and a failure names the inputs of its row. The two warning
// texts are written out here, so a change of wording in the rules fails the test.
const QString instructor = QStringLiteral("Your instructor will review this program as a part of your assignment.");
const QString moderation = QStringLiteral(
    "Programs need to be Public to be uploaded. Choosing this program submits it for moderation, and if approved it will be added to the gallery.");

TEST(UploadMyProgramsRules, WarningText) {
    // Without a selection the text is empty. A linked program that is not self-assigned gets the
    // instructor text, public or not; a self-assigned one that is neither linked nor public gets
    // the moderation text.
    struct Row {
        bool selection, selfAssigned, linked, isPublic;
        QString expected;
    };
    const Row rows[] = {
        {false, false, true, false, {}},          // nothing chosen says nothing
        {true, false, true, false, instructor},   // a teacher's activity's linked program
        {true, false, true, true, instructor},
        {true, true, false, false, moderation},   // a private program handed in to one's own activity
        {true, true, false, true, {}},            // already public
        {true, true, true, false, {}},            // self-assigned linked program
        {true, false, false, false, {}},          // work for a teacher
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.selection << row.selfAssigned << row.linked << row.isPublic);
        EXPECT_EQ(UploadMyProgramsRules::warningText(row.selection, row.selfAssigned, row.linked, row.isPublic), row.expected);
    }
}

TEST(UploadMyProgramsRules, Sizes) {
    struct Row {
        double width, fitting;
        QSize expected;
    };
    // The width is nine tenths of the given one, capped at 400, and the height is capped at 350,
    // both rounded down: 333 gives 299.7 and so 299, and 351.7 gives 350.
    const Row rows[] = {{1000, 300, {400, 300}}, {300, 300, {270, 300}}, {445, 351.7, {400, 350}}, {333, 200.9, {299, 200}}};
    for (const Row& row : rows) EXPECT_EQ(UploadMyProgramsRules::preferredContentSize(row.width, row.fitting), row.expected) << row.width;
    struct Item {
        double height;
        QSizeF expected;
    };
    // The rows fit an item height of four fifths, rounded down and at least 120, with a width of
    // three quarters of that. So 201 gives 160.8, hence 120 by 160, while 100 gives 80 and is
    // raised to 90 by 120.
    const Item items[] = {{200, {120, 160}}, {100, {90, 120}}, {151, {90, 120}}, {201, {120, 160}}, {300, {180, 240}}};
    for (const Item& item : items) EXPECT_EQ(UploadMyProgramsRules::itemSize(item.height), item.expected) << item.height;
}

TEST(UploadMyProgramsRules, CompletenessNeedsMediaRobotAndDescriptionButNoTitle) {
    struct Row {
        bool media, robot, description;
    };
    const Row rows[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}, {false, false, false}};
    for (const Row& row : rows) {
        ProgramModel program;
        // The title is empty in every row, so the first row, which must pass, proves that a title
        // is not required.
        program.setTitle(QString());
        if (row.media) program.setMedia(QStringLiteral("https://example.org/m.jpg"));
        if (row.robot) program.setRobots({RobotModelRecord::modelForForRobotType(2)});
        if (row.description) program.setContentDescription(QStringLiteral("Drives."));
        EXPECT_EQ(UploadMyProgramsRules::isComplete(program), row.media && row.robot && row.description)
            << row.media << row.robot << row.description;
    }
    EXPECT_EQ(UploadMyProgramsRules::incompleteMessage(),
              "Please go to back to your program to add the missing information to publish your program:\nMedia\nRobot\nTitle\nDescription");
}

}  // namespace
}  // namespace kuldar
