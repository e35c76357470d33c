#include "app/content/ProgramSending.h"

#include "app/activities/model/ChallengeModel.h"
#include "app/content/ContentManager.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/util/ProgramDatabaseStatus.h"
#include "app/shell/util/StoreHelpers.h"

#include <QSet>
#include <QUuid>

namespace kuldar {

namespace {

// The localIds of the programs this process marked as being sent. Main thread only.
QSet<QString>& sendingHere() {
    static QSet<QString> localIds;
    return localIds;
}

// The stored program with the sent one's localId, else the sent one itself.
ProgramModelPtr storedOrSelf(const ProgramModelPtr& program) {
    ObjectStore* store = ObjectStore::defaultStore();
    const std::optional<QString> localId = program->localId();
    if (!store || !localId || program->store()) return program;
    const auto held = store->objectForPrimaryKey<ProgramModel>(*localId);
    return held && !held->isInvalidated() ? held : program;
}

void inWriteWhenHeld(ProgramModel& program, const std::function<void()>& change) {
    if (ObjectStore* store = program.store())
        StoreWrites::inWrite(*store, change);
    else
        change();
}

template <typename T>
void takeIfPresent(const std::optional<T>& value, const std::function<void(const std::optional<T>&)>& set) {
    if (value) set(value);
}

// A challenge holds its program by identifier: it follows the program to the service's.
void followIdentifier(ObjectStore* store, const std::optional<QString>& before, const std::optional<QString>& after) {
    if (!store || !before || before == after) return;
    const StoreResults holders = store->objects(ChallengeModel::storedClass()->schema.className, QStringLiteral("programIdentifier == %@"), {*before});
    for (const RecordPtr& holder : StoreHelpers::arrayFromResults(holders)) holder->setValue(QStringLiteral("programIdentifier"), after.value_or(QString()));
}

void takeFields(ProgramModel& program, const ProgramModel& answer) {
    const std::optional<QString> before = program.identifier();
    takeIfPresent<QString>(answer.identifier(), [&](const auto& v) { program.setIdentifier(v); });
    takeIfPresent<QString>(answer.title(), [&](const auto& v) { program.setTitle(v); });
    takeIfPresent<QString>(answer.contentDescription(), [&](const auto& v) { program.setContentDescription(v); });
    takeIfPresent<QString>(answer.status(), [&](const auto& v) { program.setStatus(v); });
    takeIfPresent<QString>(answer.media(), [&](const auto& v) { program.setMedia(v); });
    takeIfPresent<QString>(answer.mediaType(), [&](const auto& v) { program.setMediaType(v); });
    takeIfPresent<QString>(answer.thumbnail(), [&](const auto& v) { program.setThumbnail(v); });
    takeIfPresent<QString>(answer.fullImage(), [&](const auto& v) { program.setFullImage(v); });
    takeIfPresent<QString>(answer.program(), [&](const auto& v) { program.setProgram(v); });
    takeIfPresent<QDateTime>(answer.createdDate(), [&](const auto& v) { program.setCreatedDate(v); });
    takeIfPresent<QDateTime>(answer.modifiedDate(), [&](const auto& v) { program.setModifiedDate(v); });
    program.setIsPublic(answer.isPublic());
    if (const ProgramFileModelPtr file = program.programFile()) file->setIdentifier(program.identifier());
    followIdentifier(program.store(), before, program.identifier());
    if (program.databaseStatus() == qint64(ProgramDatabaseStatus::Uploading)) program.setDatabaseStatus(qint64(ProgramDatabaseStatus::InSync));
}

}  // namespace

QVariantMap ProgramSending::parameters(const UploadableProgramModel& body, const std::optional<QString>& familyId) {
    QVariantMap fields = body.toJson().toVariantMap();
    if (familyId && !familyId->isEmpty()) fields.insert(QStringLiteral("family"), *familyId);
    return fields;
}

QFuture<ContentOperation::MediaData> ProgramSending::mediaOf(const UploadableProgramModel& body) {
    const std::shared_ptr<PHAssetInfo>& asset = body.assetInfo();
    if (!asset || (asset->localAssetId().isEmpty() && asset->mediaUrl().isEmpty()))
        return Futures::ready<ContentOperation::MediaData>(std::nullopt);
    return ContentOperation::mediaDataFromLocalAsset(*asset);
}

QString ProgramSending::programPath(const std::optional<QString>& identifier) {
    return QStringLiteral("programs/%1/").arg(ServicePaths::segment(identifier));
}

// The learner's first program keeps its fixed identifier until the service gives it one.
bool ProgramSending::isLocalIdentifier(const std::optional<QString>& identifier) {
    return !identifier || *identifier == ContentManager::firstProgramIdentifier || !QUuid::fromString(*identifier).isNull();
}

ProgramModelPtr ProgramSending::takeAnswer(const ProgramModelPtr& sent, const QJsonValue& answer) {
    const ProgramModelPtr answered = ProgramModel::fromJson(answer);
    const ProgramModelPtr target = storedOrSelf(sent);
    inWriteWhenHeld(*target, [&] { takeFields(*target, *answered); });
    return target;
}

void ProgramSending::markStatus(const ProgramModelPtr& program, qint64 status) {
    const ProgramModelPtr target = storedOrSelf(program);
    if (target->isInvalidated()) return;
    if (const std::optional<QString> localId = target->localId()) {
        if (status == qint64(ProgramDatabaseStatus::Uploading))
            sendingHere().insert(*localId);
        else
            sendingHere().remove(*localId);
    }
    inWriteWhenHeld(*target, [&] { target->setDatabaseStatus(status); });
}

bool ProgramSending::isBeingSentHere(const ProgramModel& program) {
    const std::optional<QString> localId = program.localId();
    return program.databaseStatus() == qint64(ProgramDatabaseStatus::Uploading) && localId && sendingHere().contains(*localId);
}

}  // namespace kuldar
