/*
 * Checks the cell that tells how far an activity has got: a bar with a percentage below 100, an
 * icon with a status text at 100, and the activity's code where there is one. It is configured
 * either from a started challenge or from a content with a student's record, and both ways lead to
 * the same containers, which the tests read back. One cell is reused within each test, so
 * switching between bar and status is covered too. The code needs an activity loaded into the
 * challenge before the cell is configured.
 */
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/records/ContentModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"

#include <QTextEdit>

namespace kuldar {
namespace {

class ContentDetailsSocialCellTest : public test::DetailCellsFixture {
protected:
    void SetUp() override {
        DetailCellsFixture::SetUp();
        made.reset(ContentDetailsSocialCell::instantiateFromNib());
        ASSERT_TRUE(made);
    }
    // `progression` is a percentage. No activity is attached, so a cell configured with the plain
    // result has no code to show.
    static std::shared_ptr<ChallengeModel> challenge(qint64 progression, bool selfAssigned = true) {
        auto started = std::make_shared<ChallengeModel>();
        started->setIdentifier(QStringLiteral("c1"));
        started->setProgression(progression);
        started->setSelfAssignedChallenge(selfAssigned);
        return started;
    }
    // Asks isHidden because the cell is never put on screen here: isVisible would be false for
    // both containers, while isHidden tells whether the container itself was hidden.
    bool progressShown() const { return !made->outlets().progressContainer->isHidden(); }
    bool statusShown() const { return !made->outlets().statusContainer->isHidden(); }

    std::unique_ptr<ContentDetailsSocialCell> made;
};

// `text` and `colour` depend on `showsProgress`: rows with a bar leave the colour invalid, as it
// is read only for a status.
struct ProgressCase {
    const char* name;
    qint64 progression;
    bool selfAssigned;
    bool showsProgress;
    QString text;  // the done label, or the status
    QColor colour;  // the status icon's tint
};

TEST_F(ContentDetailsSocialCellTest, BarBelowAHundredStatusAtAHundred) {
    const ProgressCase cases[] = {
        {"not started", 0, true, true, "0% Done", {}},
        {"almost", 99, true, true, "99% Done", {}},
        {"complete", 100, true, false, "Complete", TrovColor::quevGreen()},
        {"awaiting review", 100, false, false, "In Review", TrovColor::quevYellow()},
    };
    // Below 100 it makes no difference who assigned the challenge. At 100 it decides the status:
    // one the user took on is complete, one assigned by someone else still waits for review.
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        made->configureForChallenge(challenge(c.progression, c.selfAssigned));
        EXPECT_EQ(progressShown(), c.showsProgress);
        EXPECT_EQ(statusShown(), !c.showsProgress);
        if (c.showsProgress) {
            EXPECT_EQ(made->outlets().progressLabel->text(), c.text);
            ActivityProgressView* bar = made->outlets().activityProgressView;
            // The bar works with a fraction, the challenge with a percentage: 99 becomes 0.99.
            EXPECT_DOUBLE_EQ(bar->percentComplete(), double(c.progression) / 100);
            EXPECT_EQ(bar->fillColor(), QColor(TrovColor::quevBlue()));
            EXPECT_EQ(bar->uncompletedColor(), QColor(TrovColor::quevLightGray()));
            EXPECT_EQ(bar->barCornerRadius(), 2);
        } else {
            EXPECT_EQ(made->outlets().statusLabel->text(), c.text);
            EXPECT_EQ(ViewTint::of(made->outlets().statusImageView), c.colour);
        }
    }
    // The cell still shows a status from the last row, so a null challenge has to hide everything,
    // not merely leave it unset.
    made->configureForChallenge(nullptr);
    EXPECT_FALSE(progressShown());
    EXPECT_FALSE(statusShown());
    EXPECT_TRUE(made->outlets().activityCodeContainer->isHidden());
}

// The code is the started activity's public activity's; without one there is none.
TEST_F(ContentDetailsSocialCellTest, ActivityCodeOfThePublicActivity) {
    made->configureForChallenge(challenge(40));
    EXPECT_TRUE(made->outlets().activityCodeContainer->isHidden());

    // A challenge of this device only: its answers and program come from the store.
    auto started = challenge(40);
    started->setLocalId(QStringLiteral("c1"));
    started->loadChallengeAnswersForPublicActivity(activity({{"id", "PUB42"}}));
    // Lets the load finish first, since the cell takes the code from what the challenge holds when
    // it is configured.
    settle();
    made->configureForChallenge(started);
    ASSERT_TRUE(made->activity());
    EXPECT_FALSE(made->outlets().activityCodeContainer->isHidden());
    // This activity carries no code of its own, so its id "PUB42" is shown instead.
    EXPECT_EQ(made->outlets().activityCodeContainer->codeTextView()->toPlainText(), "PUB42");

    // As everywhere else it shows: the service's code, before the details have come as after.
    started->loadChallengeAnswersForPublicActivity(activity({{"id", "act-1"}, {"activity_code", "KQ101"}}));
    settle();
    made->configureForChallenge(started);
    // With both present the activity's own code wins over its id: "KQ101", not "act-1".
    EXPECT_EQ(made->outlets().activityCodeContainer->codeTextView()->toPlainText(), "KQ101");
    // Replaces the activity by one that has just an id. The code must still be "KQ101", so it may
    // not be worked out from this activity alone, which would give "act-1".
    started->setActivity(ActivityModel::fromJson(QJsonObject{{"id", "act-1"}}));
    made->configureForChallenge(started);
    EXPECT_EQ(made->outlets().activityCodeContainer->codeTextView()->toPlainText(), "KQ101");
}

// The student's record drives the cell here instead of a challenge. The same record is changed
// step by step, and the cell is configured again after each change before it is read.
TEST_F(ContentDetailsSocialCellTest, StudentProgressForTheTeacher) {
    auto student = std::make_shared<ClassStudentModel>();
    const ContentModelPtr content = storedProgram("Work");
    student->setProgress(60);
    made->configureForContent(content, student);
    EXPECT_TRUE(progressShown());
    EXPECT_EQ(made->outlets().progressLabel->text(), "60% Done");
    EXPECT_TRUE(made->outlets().activityCodeContainer->isHidden());

    // Full progress alone is not approval: the bar gives way to the yellow review status.
    student->setProgress(100);
    made->configureForContent(content, student);
    EXPECT_TRUE(statusShown());
    EXPECT_EQ(made->outlets().statusLabel->text(), "In Review");
    EXPECT_EQ(ViewTint::of(made->outlets().statusImageView), QColor(TrovColor::quevYellow()));

    // Progress stays at 100, so the approval flag alone turns the status from "In Review" to
    // "Approved" and the icon from yellow to green.
    student->setApproved(true);
    made->configureForContent(content, student);
    EXPECT_EQ(made->outlets().statusLabel->text(), "Approved");
    EXPECT_EQ(ViewTint::of(made->outlets().statusImageView), QColor(TrovColor::quevGreen()));
}

}  // namespace
}  // namespace kuldar
