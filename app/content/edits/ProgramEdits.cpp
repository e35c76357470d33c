/*
 * Compares an edited program with the copy in the default store, and builds the copies and request
 * bodies that editing, sharing and uploading need. Comparison first finds the stored copy, then
 * checks field by field; programs without one are judged by whether they hold any content. The
 * methods that change stored programs do so inside StoreWrites::inWrite, while the file copies and
 * upload bodies are new objects filled from the program. Robots are compared and uploaded by the
 * identifiers RobotIdentifiers extracts.
 */
#include "app/content/edits/ProgramEdits.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/edits/RobotIdentifiers.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QSet>

namespace kuldar {

namespace {

// Absent and empty count alike here, unlike in compareTitle and compareContentDescription, where
// an absent text differs from an empty one.
bool isBlank(const std::optional<QString>& text) { return !text || text->isEmpty(); }

QString mediaAddressOf(const std::shared_ptr<PHAssetInfo>& asset) { return asset ? asset->mediaUrl().toString() : QString(); }

std::optional<QString> assetIdOf(const std::shared_ptr<PHAssetInfo>& asset) {
    if (!asset) return std::nullopt;
    return asset->localAssetId();
}

// A localId that finds nothing does not end the search; the service identifier is tried next.
// Without a default store the result is null, so hasLocalChanges treats the program as never
// stored.
ProgramModelPtr storedCopyOf(const ProgramModel& program) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return nullptr;
    if (const std::optional<QString> localId = program.localId())
        if (auto stored = store->objectForPrimaryKey<ProgramModel>(*localId)) return stored;
    if (const std::optional<QString> identifier = program.identifier()) {
        const StoreResults found = store->objects(QStringLiteral("ProgramModel"), QStringLiteral("identifier == %@"), {*identifier});
        if (found.count() > 0) return std::dynamic_pointer_cast<ProgramModel>(found.at(0));
    }
    return nullptr;
}

bool differsFrom(const ProgramModel& program, const ProgramModel& stored) {
    if (!ProgramEdits::compareTitle(program, stored.title())) return true;
    if (!ProgramEdits::compareContentDescription(program, stored.contentDescription())) return true;
    if (!ProgramEdits::compareRobots(program, stored.robots())) return true;
    if (program.isPublic() != stored.isPublic()) return true;
    if (program.sharedWithTeacher() != stored.sharedWithTeacher()) return true;
    if (program.sharedWithClassmates() != stored.sharedWithClassmates()) return true;
    const QString media = mediaAddressOf(program.assetInfo());
    // An address counts only when the edited program has one: going from a stored address to none
    // is no difference by this test. The asset id below is compared both ways, so gaining or
    // losing a local asset does count.
    if (!media.isEmpty() && media != mediaAddressOf(stored.assetInfo())) return true;
    return assetIdOf(program.assetInfo()) != assetIdOf(stored.assetInfo());
}

// Any option other than the two listed leaves the program unchanged. A program that belongs to a
// store must be passed in within a write transaction, as updateSharedWithOption does.
void setSharedFlag(ProgramModel& program, int option, bool shared) {
    if (option == ProgramEdits::ShareWithTeacher) program.setValue(QStringLiteral("sharedWithTeacher"), shared);
    if (option == ProgramEdits::ShareWithClassmates) program.setValue(QStringLiteral("sharedWithClassmates"), shared);
}

void reportSharing(int option) {
    QVariantMap properties;
    const std::optional<QString> type = Analytics::word(&PropertyKey::type);
    // Every option but the teacher's is reported as classmates.
    const std::optional<QString> audience =
        Analytics::word(option == ProgramEdits::ShareWithTeacher ? &PropertyValue::teacher : &PropertyValue::classmates);
    if (type && audience) properties.insert(*type, *audience);
    // The event is sent even when a word is absent; it then carries no properties.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::classroomSharedProgram), properties);
}

}  // namespace

bool ProgramEdits::hasLocalChanges(const ProgramModel& program, ProgramModelPtr* storedCopy) {
    const ProgramModelPtr stored = storedCopyOf(program);
    // Set before any comparison, so the caller's pointer is overwritten in every case, with null
    // when nothing is stored.
    if (storedCopy) *storedCopy = stored;
    if (stored) return differsFrom(program, *stored);
    return !isBlank(program.title()) || !isBlank(program.contentDescription()) || !mediaAddressOf(program.assetInfo()).isEmpty() ||
           !program.robots().isEmpty();
}

bool ProgramEdits::compareTitle(const ProgramModel& program, const std::optional<QString>& title) { return program.title() == title; }

bool ProgramEdits::compareContentDescription(const ProgramModel& program, const std::optional<QString>& description) {
    return program.contentDescription() == description;
}

bool ProgramEdits::compareRobots(const ProgramModel& program, const RobotModelList& storedRobots) {
    const QList<qint64> own = RobotIdentifiers::of(program.robots());
    const QList<qint64> stored = RobotIdentifiers::of(storedRobots);
    QSet<qint64> ownSet(own.cbegin(), own.cend());
    QSet<qint64> storedSet(stored.cbegin(), stored.cend());
    // Works in one direction only. Own robots {3, 5} equal stored {5, 3, 0}, because the stored 0
    // is dropped; own {0} against stored {} still differs, since the program itself holds the
    // no-robot entry.
    if (storedSet.contains(0) && !ownSet.contains(0)) storedSet.remove(0);
    return ownSet == storedSet;
}

// Robots are taken from the program and not from its file, so the canvas gets the program's
// current choice. Null also comes back when the copy is not a ProgramFileModel.
ProgramFileModelPtr ProgramEdits::labFileForEditing(const ProgramModel& program) {
    const ProgramFileModelPtr file = program.programFile();
    if (!file) return nullptr;
    auto copy = std::dynamic_pointer_cast<ProgramFileModel>(StoreHelpers::shallowCopy(*file));
    if (!copy) return nullptr;
    copy->setIdentifier(file->identifier());
    copy->setRobots(program.robots());
    return copy;
}

ProgramFileModelPtr ProgramEdits::labFileForSharing(const ProgramModel& program) {
    const ProgramFileModelPtr copy = labFileForEditing(program);
    if (!copy) return nullptr;
    copy->setMediaType(program.mediaType());
    ImageContainerList images = program.images();
    // Guarantees that the exported copy has at least one picture set, built here from the
    // program's two single pictures.
    if (images.isEmpty()) {
        auto large = std::make_shared<ImageModel>();
        large->setImageUrl(program.fullImage());
        auto thumbnail = std::make_shared<ImageModel>();
        thumbnail->setImageUrl(program.thumbnail());
        auto set = std::make_shared<ImageContainerModel>();
        set->setLarge(large);
        set->setThumbnail(thumbnail);
        images = {set};
    }
    copy->setImages(images);
    copy->setMedia(program.media());
    return copy;
}

void ProgramEdits::updateSharedWithOption(ProgramModel& program, int option, bool shared) {
    // Checked first, because the fields of an object deleted from its store must no longer be
    // read.
    if (program.isInvalidated()) return;
    // A program held by a store is changed in that store's write. For a plain one, the stored
    // program with the same localId is changed in a write of the default store, and then the plain
    // object itself, so both agree; without a localId or a stored match only the plain object
    // changes.
    if (ObjectStore* own = program.store()) {
        StoreWrites::inWrite(*own, [&] { setSharedFlag(program, option, shared); });
    } else {
        if (ObjectStore* store = ObjectStore::defaultStore(); store && program.localId())
            if (auto stored = store->objectForPrimaryKey<ProgramModel>(*program.localId()))
                StoreWrites::inWrite(*store, [&] { setSharedFlag(*stored, option, shared); });
        setSharedFlag(program, option, shared);
    }
    // Withdrawing a share is not reported.
    if (shared) reportSharing(option);
}

void ProgramEdits::shouldSyncProgramLater(const ProgramModelPtr& program) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!program || !store) return;
    // The status is set inside the write because the program may already belong to the store,
    // where changes need an open transaction; the new status and the added record also land
    // together.
    StoreWrites::inWrite(*store, [&] {
        program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
        store->addOrUpdate(program);
    });
}

// Fills a new file model, so the program's own file is left untouched. Name, description,
// identifier and canvas type come from the program, and only the data from its file; a program
// without a file still yields a body, whose file has no data.
UploadableProgramModelPtr ProgramEdits::uploadableProgramModel(const ProgramModel& program) {
    auto file = ProgramFileModel::init();
    const ProgramFileModelPtr own = program.programFile();
    file->setData(own ? own->data() : std::nullopt);
    file->setProgramTypeValue(program.programTypeValue());
    file->setName(program.title());
    file->setIdentifier(program.identifier());
    file->setProgramDescription(program.contentDescription());

    auto body = std::make_shared<UploadableProgramModel>();
    body->setTitle(program.title());
    body->setProgramDescription(program.contentDescription());
    body->setAssetInfo(program.getLocalAsset());
    // media() only decides whether there is an address to send; the one sent is the full-size
    // address.
    body->setMedia(program.media() ? program.fullSizeMediaUrl() : std::nullopt);
    body->setIsPublic(program.isPublic());
    body->setProgramFile(file);
    body->setIdentifier(program.identifier());
    // Robots without an identifier drop out here, while order and repeats are kept.
    body->setRobots(RobotIdentifiers::of(program.robots()));
    body->setVirtualEnv(program.virtualEnv());
    return body;
}

// Unlike the program body, this takes the item's assetInfo directly and carries neither a file nor
// an identifier.
std::shared_ptr<UploadableMediaModel> ProgramEdits::uploadableMediaModel(const ContentModel& content) {
    auto body = std::make_shared<UploadableMediaModel>();
    body->setTitle(content.title());
    body->setMediaDescription(content.contentDescription());
    body->setAssetInfo(content.assetInfo());
    body->setRobots(RobotIdentifiers::of(content.robots()));
    body->setIsPublic(content.isPublic());
    return body;
}

}  // namespace kuldar
