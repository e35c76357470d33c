#pragma once

#include "app/content/SyncingOperation.h"
#include "app/content/records/ChallengeAnswerModel.h"

#include <QJsonValue>
#include <QString>

#include <memory>

namespace kuldar {

// Sends one answer of a challenge the service knows: a photo answer as the picture its text names
// (a local file, sent as it is in one part "answer", "image.jpg", "image/jpeg"), every other kind
// as {"answer": text}. The service's answer record then takes the local one's place in the store
// and the promise resolves with it; a failure puts the local answer back to 1 for the next run.
//
// Once cancelled it sends nothing and writes nothing. Main thread, default store.
class SyncingAnswerOperation : public SyncingOperation<std::shared_ptr<ChallengeAnswerModel>> {
public:
    SyncingAnswerOperation(QString baseUrl, const ChallengeAnswerModel& answer, QString challengeId, ContentAccountLayer& accounts);

    const QString& challengeId() const { return challengeId_; }
    qint64 order() const { return order_; }
    const QString& answer() const { return answer_; }
    qint64 type() const { return type_; }
    const QString& answerId() const { return answerId_; }
    const QString& baseUrl() const { return baseUrl_; }


protected:
    void run() override;

private:
    QFuture<QJsonValue> send();
    void didReceive(const QJsonValue& reply);
    void store(const std::shared_ptr<ChallengeAnswerModel>& answered);
    void fail(const Error& error);

    QString challengeId_;
    qint64 order_ = 0;
    QString answer_;
    qint64 type_ = 0;
    QString answerId_;
    QString baseUrl_;
};

}  // namespace kuldar
