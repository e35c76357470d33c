#include "app/content/UploadProgramOperation.h"

#include "app/content/ContentNotifications.h"
#include "app/content/ProgramAnswers.h"
#include "app/content/ProgramSending.h"
#include "app/platform/NotificationCenter.h"

namespace kuldar {

void UploadProgramOperation::willSend() {
    const ProgramModelPtr stored = ProgramSending::storedProgram(program());
    wasStored_ = stored != nullptr;
    oldIdentifier_ = (stored ? stored : program())->identifier();
}

QFuture<QJsonValue> UploadProgramOperation::send(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    return server().postPath(QStringLiteral("programs/"), fields, construction, progress());
}

ProgramModelPtr UploadProgramOperation::take(const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried) {
    const ProgramModelPtr stored = ProgramAnswers::takeUploadAnswer(program(), *answered, wasStored_, carried);
    if (!stored) throw server().errorWithCode(ServerManager::Unknown);
    return stored;
}

void UploadProgramOperation::didStore(const ProgramModelPtr& stored) {
    const QString identifier = stored->identifier().value_or(QString());
    QVariantMap identifiers{{newIdentifierKey, identifier}};
    if (oldIdentifier_ && *oldIdentifier_ != identifier) identifiers.insert(oldIdentifierKey, *oldIdentifier_);
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr, identifiers);
}

}  // namespace kuldar
