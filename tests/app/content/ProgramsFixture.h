/*
 * Gives program tests a content manager that works against its own store with the account layer
 * kept offline, and records the toasts, new program identifiers and analytics events that come out
 * of it. SetUp places the manager, the toast presenter and the analytics objects in process-wide
 * slots, and TearDown empties or resets those slots before the members behind them are destroyed.
 * The storing helpers write inside one store transaction and return the object the store hands
 * back, not the one passed in. Tests then look programs up by title or take the recorded events.
 */
#pragma once

#include "tests/app/content/ContentFixture.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentNotifications.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/Resources.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"

#include <QImage>

#include <vector>

namespace kuldar::test {

// A content manager over a store of the test's own, with the toasts it shows, the identifier
// notices it posts and the analytics events it reports recorded.
class ProgramsFixture : public ContentFixture {
protected:
    struct Toast {
        QString message;
        bool hasImage;
    };

    void SetUp() override {
        // The store alone: nothing is sent.
        accounts.onlineAndAuthorized = false;
        Resources::use(KQ_SOURCE_RESOURCES);
        manager = makeManager();
        settle();
        // A fatal failure here skips the test body, which lets store() dereference the pointer
        // without a check.
        ASSERT_TRUE(manager->store());
        // A challenge's program goes through the shared manager.
        ContentManager::installShared(manager.get());
        // The presenter captures this fixture, so it must not stay installed after TearDown. Of
        // the image only its presence is kept.
        ContentManager::installToastPresenter([this](const QString& message, const QImage& image) { toasts.push_back({message, !image.isNull()}); });
        NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &context, [this](const Notification& notice) {
            newIdentifiers.append(notice.userInfo.value(newIdentifierKey).toString());
        });
        Analytics::setShared(std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"eventName", QVariantMap{{"activityProgramAttached", "Activity Program Attached"}}}})));
        AnalyticsManager::sharedInstance().setCrashReporter(&reporter);
    }
    void TearDown() override {
        // The shared slot got a raw pointer to a manager the fixture owns, so it is emptied before
        // that manager is destroyed.
        ContentManager::installShared(nullptr);
        ContentManager::installToastPresenter(nullptr);
        AnalyticsManager::sharedInstance().setCrashReporter(&CrashReporter::shared());
        Analytics::setShared(nullptr);
    }

    ObjectStore& store() { return *manager->store(); }
    template <typename Change>
    void write(Change change) {
        store().write(change);
    }
    // The program stored as given, with its file.
    ProgramModelPtr stored(const ProgramModelPtr& program) {
        ProgramModelPtr held;
        write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
        return held;
    }
    // The file's text is derived from the title, so storedProgram("Maze") holds "code of Maze" and
    // a test can tell whose file it is reading.
    ProgramModelPtr storedProgram(const QString& title, qint64 status = 0, int type = 2) {
        ProgramModelPtr program = ProgramModel::initWithTitle(title, type, false);
        program->setDatabaseStatus(status);
        program->programFile()->setData("code of " + title);
        return stored(program);
    }
    static std::shared_ptr<RobotModelRecord> robot(qint64 identifier) {
        auto made = std::make_shared<RobotModelRecord>();
        made->setValue("identifier", qlonglong(identifier));
        made->setValue("name", QString("Robot %1").arg(identifier));
        return made;
    }
    std::shared_ptr<RobotModelRecord> storedRobot(qint64 identifier) {
        std::shared_ptr<RobotModelRecord> held;
        write([&] { held = std::dynamic_pointer_cast<RobotModelRecord>(store().addOrUpdate(robot(identifier))); });
        return held;
    }
    std::shared_ptr<ChallengeModel> storedChallenge(const QString& identifier, const QString& localId,
                                                    const std::optional<QString>& programIdentifier = std::nullopt) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(identifier);
        challenge->setLocalId(localId);
        challenge->setProgramIdentifier(programIdentifier);
        std::shared_ptr<ChallengeModel> held;
        write([&] { held = std::dynamic_pointer_cast<ChallengeModel>(store().addOrUpdate(challenge)); });
        return held;
    }
    // Sorted, so a comparison does not depend on the store's order. Duplicate titles stay in the
    // list.
    QStringList titles() {
        QStringList found;
        const StoreResults all = store().objects(programModelClassName);
        for (qsizetype i = 0; i < all.count(); ++i) found << all.at(i)->value("title").toString();
        found.sort();
        return found;
    }
    // Null when no program has the title; with several, the first one found.
    ProgramModelPtr programTitled(const QString& title) {
        const StoreResults found = store().objects(programModelClassName, "title == %@", {title});
        return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
    }
    // For a future that failed, result() throws the stored error into the test.
    template <typename T>
    T valueOf(QFuture<T> future) {
        waitFor(future);
        return future.result();
    }
    template <typename T>
    std::optional<Error> failureOf(QFuture<T> future) {
        waitFor(future);
        try {
            // The future has already finished here; this call is made because it rethrows a stored
            // exception, and unlike result() it also works for a future without a value.
            future.waitForFinished();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }
    std::vector<RecordingAnalyticsClient::Event> takeEvents() {
        std::vector<RecordingAnalyticsClient::Event> events;
        // The swap leaves the client empty, so the next call returns only the events reported
        // after this one.
        events.swap(client.events);
        return events;
    }

    QObject context;
    std::unique_ptr<CountingContentManager> manager;
    std::vector<Toast> toasts;
    QStringList newIdentifiers;
    RecordingAnalyticsClient client;
    // Holds the address of client, so it must be declared after it and thus be destroyed first.
    InstalledClient installed{&client};
    TemporaryCrashReporter reporter;
};

}  // namespace kuldar::test
