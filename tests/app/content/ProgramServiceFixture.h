#pragma once

#include "app/content/ContentNotifications.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/store/ObjectStore.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QDateTime>
#include <QJsonObject>

namespace kuldar::test {

// Programs in a real store sent to the fake content service by a signed-in learner of family
// "fam-1": stored programs made to measure, the pending-upload pass run to its end, the requests
// as "METHOD path" lines and the identifiers kProgramIdentifierUpdatedNotification announced.
class ProgramServiceFixture : public ServiceContentFixture {
protected:
    void SetUp() override {
        ServiceContentFixture::SetUp();
        // A challenge reaches the service through the shared content manager.
        ContentManager::installShared(manager.get());
        signIn("t0k3n");
        accounts.setCurrentFamilyId(QStringLiteral("fam-1"));
        NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &observer, [this](const Notification& notice) {
            newIdentifiers.append(notice.userInfo.value(newIdentifierKey).toString());
        });
    }

    void TearDown() override {
        ContentManager::installShared(nullptr);
        ServiceContentFixture::TearDown();
    }

    // A program of the text canvas, changed `daysAgo` days ago, with the code "code of <title>".
    ProgramModelPtr stored(const QString& title, qint64 status, const std::optional<QString>& identifier = std::nullopt,
                           int daysAgo = 0) {
        ProgramModelPtr program = ProgramModel::initWithTitle(title, 2, false);
        if (identifier) {
            program->setIdentifier(identifier);
            program->programFile()->setIdentifier(identifier);
        }
        program->setDatabaseStatus(status);
        program->setModifiedDate(QDateTime::currentDateTimeUtc().addDays(-daysAgo));
        program->programFile()->setData("code of " + title);
        ProgramModelPtr held;
        store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
        return held;
    }
    void runPass() {
        QFuture<void> pass = manager->resolvePendingUploads();
        settle(pass);
    }
    static FakeReply programReply(const QString& identifier, const QJsonObject& more = {}) {
        QJsonObject reply = more;
        reply.insert("id", identifier);
        if (!reply.contains("public")) reply.insert("public", false);
        return FakeReply::json(reply);
    }
    // The service's date text of `daysAgo` days ago.
    static QString serviceDate(int daysAgo) {
        return QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz00Z"));
    }
    static QString partText(const RecordedRequest& request, const QString& name) {
        for (const RecordedPart& part : request.parts)
            if (part.name == name) return QString::fromUtf8(part.data);
        return QStringLiteral("<none>");
    }
    QStringList sent() const {
        QStringList lines;
        for (const RecordedRequest& request : service.requests()) lines << QString::fromLatin1(request.method) + " " + request.encodedPath;
        return lines;
    }
    qint64 statusOf(const ProgramModelPtr& program) const { return program->databaseStatus(); }

    QStringList newIdentifiers;
};

}  // namespace kuldar::test
