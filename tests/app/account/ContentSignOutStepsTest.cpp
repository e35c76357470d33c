// The content layer's sign-out steps on a real account manager and store: a sign-out that clears
// leaves the next person on the device none of the user's programs or challenges, in the order
// sync, programs, sensor samples, challenges; one that keeps content leaves them all.
#include "app/content/challenges/ChallengeModel.h"
#include "app/account/ContentSignOutSteps.h"
#include "app/content/records/ProgramModel.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/store/SqliteConnection.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <functional>

namespace kuldar::test {
namespace {

class ContentSignOutStepsTest : public ActivityManagerFixture {
protected:
    void SetUp() override {
        ActivityManagerFixture::SetUp();
        SensorStore::setDirectory(folder.filePath("sensors"));
        const ContentSignOutSteps shared = ContentSignOutSteps::shared();
        ContentSignOutSteps{noted("sync", shared.cancelChallengeSync), noted("programs", shared.clearPrograms),
                            noted("challenges", shared.clearChallenges),
                            noted("sensors", [] { RobotSensorData::clearSensorDataStore(); })}  // the application's step
            .addTo(accounts);
    }

    void TearDown() override {
        SensorStore::setDirectory(SensorStore::defaultDirectory());
        ActivityManagerFixture::TearDown();
    }

    // The real step, then what the store holds after it.
    std::function<void()> noted(const QString& name, std::function<void()> step) {
        return [this, name, step] {
            step();
            ran << QString("%1: %2 / %3 challenges / %4 samples").arg(name, programs().join(',')).arg(stored("ChallengeModel")).arg(samples());
        };
    }
    static int samples() { return SqliteConnection(SensorStore::filePath()).scalar("SELECT count(*) FROM RobotPositionData").toInt(); }
    QStringList programs() {
        QStringList found;
        const StoreResults all = store().objects("ProgramModel");
        for (qsizetype i = 0; i < all.count(); ++i) found << all.at(i)->value("identifier").toString();
        found.sort();
        return found;
    }
    // A signed-in user with a program of their own, one not yet sent, a challenge and a loaded list.
    void signedInUserWithPrograms() {
        signIn("t0k3n");
        store().write([&] {
            for (const auto& [localId, identifier] : QList<std::pair<QString, QString>>{{"mine", "7"}, {"unsent", "unsent"}, {"tutorial", "tutorial"}}) {
                auto program = std::make_shared<ProgramModel>();
                program->setLocalId(localId);
                program->setIdentifier(identifier);
                auto file = ProgramFileModel::init();
                file->setLocalId(localId);
                program->setProgramFile(file);
                store().addOrUpdate(program);
            }
            auto challenge = std::make_shared<ChallengeModel>();
            challenge->setIdentifier(QString("c1"));
            store().addOrUpdate(challenge);
        });
        manager->setUserPrograms(std::make_shared<ProgramContainerModel>());
        SensorStore::open();
        SqliteConnection(SensorStore::filePath()).exec("INSERT INTO RobotPositionData (programId) VALUES ('7')");
        ran.clear();
    }

    QStringList ran;
};

TEST_F(ContentSignOutStepsTest, ASignOutThatClearsDeletesProgramsThenChallengesAfterStoppingTheSync) {
    signedInUserWithPrograms();
    (void)accounts.logout();
    EXPECT_EQ(ran, QStringList({"sync: 7,tutorial,unsent / 1 challenges / 1 samples", "programs: tutorial / 1 challenges / 1 samples",
                                "sensors: tutorial / 1 challenges / 0 samples", "challenges: tutorial / 0 challenges / 0 samples"}));
    EXPECT_EQ(manager->userPrograms(), nullptr);
    EXPECT_EQ(store().objects("ProgramFileModel").count(), 1) << "only the tutorial's file stays";
    EXPECT_FALSE(accounts.isLoggedIn());
}

TEST_F(ContentSignOutStepsTest, ASignOutThatKeepsContentOnlyStopsTheSync) {
    signedInUserWithPrograms();
    (void)accounts.logoutAndClearContent(false);
    EXPECT_EQ(ran, QStringList{"sync: 7,tutorial,unsent / 1 challenges / 1 samples"});
    EXPECT_EQ(programs(), QStringList({"7", "tutorial", "unsent"}));
    EXPECT_EQ(stored("ChallengeModel"), 1);
    EXPECT_NE(manager->userPrograms(), nullptr);
}

}  // namespace
}  // namespace kuldar::test
