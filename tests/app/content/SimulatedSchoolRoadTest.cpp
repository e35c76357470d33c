// The classroom end to end against the simulated school: a learner signs in, opens an
// assignment, answers it and uploads a program; the teacher signs in, sees the answer and
// approves it; the learner sees the approval. Later classroom screens extend this road.
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/content/ActivityManager.h"
#include "app/content/ChallengeSyncStatus.h"
#include "app/content/ProgramSending.h"
#include "app/content/SyncingChallengeController.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepAnswerType.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/SchoolContentFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

class SimulatedSchoolRoadTest : public SchoolContentFixture, public SyncingChallengeControllerDelegate {
protected:
    void didFinishSyncChallenges() override { ++syncs; }

    // The password sign-in, then the profile.
    QJsonObject signInAs(const QString& name, const QString& password) {
        const QJsonObject profile = valueOf(server->getPath(signInWithPassword(name, password))).toObject();
        accounts.setCurrentUser(std::make_shared<FakeUser>());
        return profile;
    }

    std::shared_ptr<ChallengeModel> storedChallengeOf(const QString& activity) { return ChallengeModel::challengeFromActivityId(activity); }

    QObject owner;
    int syncs = 0;
};

TEST_F(SimulatedSchoolRoadTest, ALearnersAnswerAndProgramReachTheTeacherWhoseApprovalReachesTheLearner) {
    ASSERT_TRUE(schoolFolder.isValid());
    // The learner signs in and finds the class's assignment among their challenges.
    EXPECT_EQ(signInAs("ana", "ana-robots").value("class_name").toString(), "Robotics 5B");
    const std::optional<Error> listed = failureOf(activities->loadUserChallengesWithFilter(nullptr, true));
    ASSERT_FALSE(listed) << listed->what();
    std::shared_ptr<ChallengeModel> challenge = storedChallengeOf("act-1");
    ASSERT_TRUE(challenge);
    EXPECT_FALSE(challenge->selfAssignedChallenge());
    const QString challengeId = challenge->identifier().value_or(QString());

    // Opens it: the activity's steps come with it.
    challenge = valueOf(activities->loadActivityDetailsForChallenge(challenge, true));
    ASSERT_TRUE(challenge && challenge->activity());
    ASSERT_GE(challenge->activity()->steps().size(), 4);

    // Saves a program (the content manager uploads it), answers the assignment's second step and
    // attaches the program: the challenge sync sends the answer and the attachment.
    const ProgramModelPtr program = valueOf(manager->createNewProgramWithTitle(QStringLiteral("Ana's maze run"), 0, {}, false, false));
    ASSERT_TRUE(program);
    spinUntil([&] {
        queue.runUntilIdle();
        return program->databaseStatus() == qint64(ProgramDatabaseStatus::InSync);
    });
    const QString programId = program->identifier().value_or(QString());
    ASSERT_FALSE(ProgramSending::isLocalIdentifier(programId)) << programId.toStdString();
    auto answer = std::make_shared<ChallengeAnswerModel>();
    answer->setIdentifier(QStringLiteral("local-answer-1"));
    answer->setChallengeIdentifier(challengeId);
    answer->setOrder(1);
    answer->setAnswerType(StepAnswerTypeMultipleChoice);
    answer->setAnswer(QStringLiteral("Spin"));
    answer->setDatabaseStatus(ChallengeSyncStatus::changedHere);
    store().write([&] {
        store().addOrUpdate(answer);
        challenge->setAnswers(challenge->answers() + ChallengeAnswerList{answer});
        challenge->setProgramIdentifier(programId);
        challenge->setDatabaseStatus(ChallengeSyncStatus::waitingForWork);
    });
    SyncingChallengeController sync(*layer, [this] { return config->serverAPIURLString(); });
    sync.startSyncChallenges(ChallengeModel::localChallenges(), this, &owner);
    spinUntil([&] {
        queue.runUntilIdle();
        return sync.status() == SyncingChallengeController::SyncingState::free;
    });
    EXPECT_EQ(syncs, 1);
    ASSERT_TRUE(storedChallengeOf("act-1"));
    EXPECT_EQ(storedChallengeOf("act-1")->programIdentifier(), programId);

    // The program is the learner's on the service, and still after the school restarts.
    const quint16 port = school->port();
    school.reset();
    school = std::make_unique<SimulatedSchool>(schoolFolder.path());
    ASSERT_EQ(school->listen(port), port);
    store().write([&] { store().deleteObject(program); });
    valueOf(manager->loadUserPrograms(nullptr, true, false));
    EXPECT_TRUE(ProgramModel::programFromIdentifier(programId)) << programId.toStdString();

    // The teacher signs in and sees the learner's progress, answer and program.
    signInAs("teacher", "teach-robots");
    const ActivityAssignmentList assignments = valueOf(activities->loadAssignments(true));
    std::shared_ptr<ClassStudentModel> row;
    for (const auto& assignment : assignments)
        for (const auto& assigned : assignment->classes())
            for (const auto& student : assigned->students())
                if (student->challengeId() == challengeId) row = student;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->progress(), 25);
    EXPECT_EQ(row->programId(), programId);
    EXPECT_FALSE(row->approved());
    // The review's answer list has no client class yet: read over the service client.
    const QJsonArray answers = valueOf(server->getPath("challenges/" + challengeId + "/answers/")).toArray();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().toObject().value("answer").toString(), "Spin");

    valueOf(activities->approveStudentChallenge(challengeId));

    // The learner sees the approval.
    signInAs("ana", "ana-robots");
    ASSERT_FALSE(failureOf(activities->loadUserChallengesWithFilter(nullptr, true)));
    ASSERT_TRUE(storedChallengeOf("act-1"));
    EXPECT_TRUE(storedChallengeOf("act-1")->approvedDate().has_value());
}

}  // namespace
}  // namespace kuldar::test
