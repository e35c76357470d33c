/*
 * Creates programs from JSON, from a program file or from a title, and looks them up, copies them
 * and resolves their linked file. After decoding, didDecode rebuilds the robots to fit the
 * virtualEnv flag. A program and its file are separate records tied together by a link and, as a
 * fallback, by an equal identifier, so code that creates or copies the pair has to keep the two in
 * step. The database status field is what the dirty, delete and syncing questions read.
 */
#include "app/content/records/ProgramModel.h"

#include "app/content/records/RecordFields.h"
#include "app/foundation/core/Profile.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/platform/store/ObjectStore.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QUuid>

namespace kuldar {

namespace {

QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

// Holds the one sync function shared by the whole process. It starts empty, and
// initWithProgramFile then uses mergedRobots.
ProgramModel::RobotSync& installedSync() {
    static ProgramModel::RobotSync sync;
    return sync;
}

std::optional<QString> urlOf(const std::shared_ptr<ImageModel>& image) { return image ? image->imageUrl() : std::nullopt; }

}  // namespace

QList<RecordProperty> ProgramModel::programProperties() {
    using namespace RecordFields;
    QList<RecordProperty> properties = contentProperties();
    properties << text(QStringLiteral("program")) << linkField(QStringLiteral("programFile"), QStringLiteral("ProgramFileModel"))
               << boolean(QStringLiteral("sharedWithTeacher")) << boolean(QStringLiteral("sharedWithClassmates"))
               << boolean(QStringLiteral("virtualEnv")) << integer(databaseStatusProperty) << integer(QStringLiteral("contentType"))
               << integer(QStringLiteral("rank")) << text(QStringLiteral("challengeId"));
    return properties;
}

const RecordClassPtr& ProgramModel::storedClass() {
    static const RecordClassPtr declared = RecordClass::declare<ProgramModel>({programModelClassName, programProperties()});
    return declared;
}

QList<JsonProperty> ProgramModel::programJsonProperties() {
    // The list must not be empty and must end with "images", since the next step takes off
    // whichever entry is last and puts it back at the end.
    QList<JsonProperty> properties = contentJsonProperties();
    // Read before the content's "images", which stays last.
    const JsonProperty images = properties.takeLast();
    properties << JsonProperty{QStringLiteral("program")}
               << JsonProperty{QStringLiteral("sharedWithTeacher"), QStringLiteral("shared_with_teacher"), JsonType::Boolean}
               << JsonProperty{QStringLiteral("sharedWithClassmates"), QStringLiteral("shared_with_classmates"), JsonType::Boolean}
               << JsonProperty{QStringLiteral("virtualEnv"), QStringLiteral("virtual_env"), JsonType::Boolean} << images;
    return properties;
}

const JsonClass& ProgramModel::describedClass() {
    static const JsonClass described = contentClass(programModelClassName, programJsonProperties());
    return described;
}

std::shared_ptr<ProgramModel> ProgramModel::fromJson(const QJsonValue& value) {
    auto program = std::make_shared<ProgramModel>();
    decodeInto(*program, value);
    return program;
}

void ProgramModel::didDecode() {
    // One flag of the program decides for its whole robot list, whatever the decoded robots said
    // themselves.
    const bool isVirtual = virtualEnv();
    const RobotModelList decoded = robots();
    if (decoded.isEmpty()) {
        // A program without robots still gets one: RobotTypeZuno when virtual, RobotTypeKuldar
        // otherwise.
        setRobots({RobotModelRecord::modelForForRobotType(isVirtual ? RobotTypeZuno : RobotTypeKuldar, isVirtual)});
        return;
    }
    RobotModelList replaced;
    for (const auto& robot : decoded) {
        const RobotTypeDictionary* row = robot->robotInfoDict();
        // Each decoded robot is replaced by the model of its type, so the count and order stay the
        // same; one without a dictionary row becomes RobotTypeNone rather than being dropped.
        replaced.append(RobotModelRecord::modelForForRobotType(row ? row->type() : RobotTypeNone, isVirtual));
    }
    setRobots(replaced);
}

void ProgramModel::installRobotSync(RobotSync sync) { installedSync() = std::move(sync); }

// Joins both robot lists, the program's first, and keeps the first robot of each identifier: 1, 2
// and 2, 3 give 1, 2, 3. Robots without an identifier cannot be compared and are kept.
RobotModelList ProgramModel::mergedRobots(ProgramModel& program, ProgramFileModel& file) {
    RobotModelList merged;
    QList<qint64> seen;
    for (const RobotModelList& robots : {program.robots(), file.robots()}) {
        for (const auto& robot : robots) {
            const std::optional<qint64> identifier = robot->identifier();
            if (identifier && seen.contains(*identifier)) continue;
            if (identifier) seen.append(*identifier);
            merged.append(robot);
        }
    }
    return merged;
}

std::shared_ptr<ProgramModel> ProgramModel::initWithProgramFile(const ProgramFileModelPtr& file) {
    auto program = std::make_shared<ProgramModel>();
    // Without a file the caller gets a bare program, not null: no localId, dates or asset info are
    // set here.
    if (!file) return program;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    program->setTitle(file->name());
    program->setProgramTypeValue(file->programTypeValue());
    program->setContentDescription(file->programDescription());
    program->setProgramFile(file);
    // The identifier is taken over from the file, which is what programFile() searches by when the
    // link fails; the localId is new.
    program->setIdentifier(file->identifier());
    program->setLocalId(newUuid());
    program->setModifiedDate(now);
    program->setCreatedDate(now);
    const ImageContainerList images = file->images();
    program->setImages(images);
    const RobotSync& sync = installedSync();
    // The sync runs after the title, identifiers, file link and images are set, so it can read
    // them from the program. Its result goes to both records so that their robots agree.
    const RobotModelList robots = sync ? sync(*program, *file) : mergedRobots(*program, *file);
    program->setRobots(robots);
    file->setRobots(robots);
    // first() must not be called on an empty list, so a file without images leaves the full image
    // and thumbnail unset.
    if (!images.isEmpty()) {
        program->setFullImage(urlOf(images.first()->large()));
        program->setThumbnail(urlOf(images.first()->thumbnail()));
    }
    program->setMedia(file->media());
    program->setMediaType(file->mediaType());
    program->setAssetInfo(std::make_shared<PHAssetInfo>());
    return program;
}

std::shared_ptr<ProgramModel> ProgramModel::detachedCopy() const {
    auto copy = std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*this));
    if (!copy) return nullptr;
    // The copy gets two fresh identifiers so that lookups do not confuse it with the source.
    copy->setLocalId(newUuid());
    copy->setIdentifier(newUuid());
    if (const ProgramFileModelPtr file = programFile()) {
        auto fileCopy = std::dynamic_pointer_cast<ProgramFileModel>(StoreHelpers::shallowCopy(*file));
        if (fileCopy) {
            // The copied file takes the new program's identifiers, not its own new ones, which
            // keeps the pair matched by identifier as well as by link.
            fileCopy->setIdentifier(copy->identifier());
            fileCopy->setLocalId(copy->localId());
        }
        // Runs even when the file could not be copied: the link is then set to null, so the copy
        // does not keep pointing at the source's file.
        copy->setProgramFile(fileCopy);
    }
    return copy;
}

std::shared_ptr<ProgramModel> ProgramModel::initWithTitle(const QString& title, int programType, bool virtualEnv) {
    auto program = std::make_shared<ProgramModel>();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    program->setIdentifier(newUuid());
    program->setLocalId(newUuid());
    program->setTitle(title);
    program->setProgramTypeValue(programType);
    ProgramFileModelPtr file = ProgramFileModel::initWithType(programType);
    file->setName(title);
    // The new file shares both identifiers with its program, so they must be set on the program
    // before this point.
    file->setLocalId(program->localId());
    file->setIdentifier(program->identifier());
    program->setProgramFile(file);
    program->setCreatedDate(now);
    program->setModifiedDate(now);
    program->setVirtualEnv(virtualEnv);
    program->setAssetInfo(std::make_shared<PHAssetInfo>());
    return program;
}

// Gives the first match as the store orders them. No default store, no match and a match that is
// not a ProgramModel all give null.
std::shared_ptr<ProgramModel> ProgramModel::firstOfClass(const QString& className, const QString& predicate, const QString& argument) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    const StoreResults found = store->objects(className, predicate, {argument});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
}

std::shared_ptr<ProgramModel> ProgramModel::programFromIdentifier(const QString& identifier) {
    return firstOfClass(programModelClassName, QStringLiteral("identifier == %@"), identifier);
}

std::optional<QString> ProgramModel::localIdFromIdentifier(const QString& identifier) {
    const std::shared_ptr<ProgramModel> found = programFromIdentifier(identifier);
    return found ? found->localId() : std::nullopt;
}

std::shared_ptr<ProgramModel> ProgramModel::programFromChallengeLocalId(const QString& challengeLocalId) {
    return firstOfClass(programModelClassName, QStringLiteral("challengeId == %@"), challengeLocalId);
}

bool ProgramModel::isUseVirtualRobotForProgram(const Record* record) {
    // The cast gives null for a null record and for a record of another class, and both answer
    // false.
    const auto* program = dynamic_cast<const ProgramModel*>(record);
    return program && program->virtualEnv();
}

bool ProgramModel::isDirty() const {
    const qint64 status = databaseStatus();
    // A deletion counts as a change, so a program with pendingDelete() is also dirty; one being
    // uploaded is not.
    return status == qint64(ProgramDatabaseStatus::Changed) || status == qint64(ProgramDatabaseStatus::Deleted);
}

bool ProgramModel::pendingDelete() const { return databaseStatus() == qint64(ProgramDatabaseStatus::Deleted); }

bool ProgramModel::syncing() const { return databaseStatus() == qint64(ProgramDatabaseStatus::Uploading); }

ProgramFileModelPtr ProgramModel::programFile() const {
    // The link is the first choice. A missing or invalidated one leads to a search by the
    // program's identifier below.
    const ProgramFileModelPtr linked = linkedAs<ProgramFileModel>(QStringLiteral("programFile"));
    if (linked && !linked->isInvalidated()) return linked;
    ObjectStore* own = store();
    // A plain program still holds a deleted file; a held program's link to one reads none.
    if (!linked && !own) return nullptr;
    // A program held by a store searches that same store; a plain one whose linked file was
    // deleted searches the default store.
    ObjectStore* lookIn = own ? own : ObjectStore::defaultStore();
    const std::optional<QString> programIdentifier = identifier();
    if (!lookIn || !programIdentifier) return nullptr;
    const StoreResults found = lookIn->objects(QStringLiteral("ProgramFileModel"), QStringLiteral("identifier == %@"), {*programIdentifier});
    const ProgramFileModelPtr file = found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramFileModel>(found.at(0));
    // The file found is linked again so that the next call needs no search. For a held program
    // this waits for a write transaction, since stored fields may be changed only inside one; this
    // getter can therefore modify the record despite being const.
    if (file && (!own || own->inWriteTransaction())) const_cast<ProgramModel*>(this)->setProgramFile(file);
    return file;
}

// Only the user's own programs are theirs: another's program without a name names nobody, rather
// than the one signed in.
std::optional<QString> ProgramModel::creatorName() const {
    // A name stored with the content wins over the profile's; the signed-in user is consulted only
    // for ContentTypeUser, and having no profile gives none.
    if (std::optional<QString> name = ContentModel::creatorName()) return name;
    if (contentType() != ContentTypeUser) return std::nullopt;
    const Profile* user = SignedInUserSource::shared().currentProfile();
    return user ? user->displayName() : std::nullopt;
}

}  // namespace kuldar
