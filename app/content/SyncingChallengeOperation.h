#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/SyncingOperation.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// Has the service get or assign the signed-in user's challenge for an activity started here, and
// puts the service's challenge in place of the local one: the local answers and the program link
// move over to it (then it waits at 4 for them to be sent, else it is in step at 0), the local
// challenge and its local activity link go. Resolves with the stored service challenge. Any
// failure puts the activity's first challenge back to 1 for the next run.
//
// Once cancelled it sends nothing and writes nothing: a sign-out's clearing is never undone by a
// late reply. Main thread, default store.
class SyncingChallengeOperation : public SyncingOperation<std::shared_ptr<ChallengeModel>> {
public:
    SyncingChallengeOperation(QString activityId, QString localId, std::optional<QString> attachProgramId, QString baseUrl,
                              ContentAccountLayer& accounts);

    const QString& activityId() const { return activityId_; }
    const QString& localId() const { return localId_; }
    const std::optional<QString>& attachProgramId() const { return attachProgramId_; }
    const QString& baseUrl() const { return baseUrl_; }


protected:
    void run() override;

private:
    void didReceive(const QJsonValue& reply);
    // Steps the reply into the store in one write transaction; answers the stored challenge.
    std::shared_ptr<ChallengeModel> store(const std::shared_ptr<ChallengeModel>& answered);
    void fail(const Error& error);

    QString activityId_;
    QString localId_;
    std::optional<QString> attachProgramId_;
    QString baseUrl_;
};

}  // namespace kuldar
