// The content manager's program set: deleting, importing and copying programs, saving details
// without sending, and the two routines every new program goes through (unique titles, robots).
#include "app/content/ContentManager.h"

#include "app/foundation/core/Profile.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/UpdateProgramOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QSet>

namespace kuldar {

namespace {

// Counted in QString's own units; uniqueNameForName keeps the whole result, number included,
// within it.
constexpr qsizetype titleLimit = 200;

// Null when nothing matches, and also when the match is not a ProgramModel. When several records
// share the identifier, the first the store lists is taken.
ProgramModelPtr firstProgramWith(ObjectStore& store, const QString& identifier) {
    const StoreResults found = store.objects(programModelClassName, QStringLiteral("identifier == %@"), {identifier});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
}

// The local id is the store's primary key, so this finds at most one record; a program without one
// is never looked up.
ProgramModelPtr programWithLocalId(ObjectStore& store, const ProgramModel& program) {
    const std::optional<QString> localId = program.localId();
    return localId ? store.objectForPrimaryKey<ProgramModel>(*localId) : nullptr;
}

// Every delete and import is kept as far as the store lets it; what it refuses is logged.
void writeLogged(ObjectStore& store, const char* what, const std::function<void()>& change) {
    // Only an Error ends here; any other exception passes on to the caller.
    try {
        StoreWrites::inWrite(store, change);
    } catch (const Error& error) {
        qWarning("%s: %s", what, qUtf8Printable(error.message()));
    }
}

// Signed out it goes at once (YES); found only by its identifier, it is marked whoever is signed
// in: the service may have it.
bool removeOrMarkDeleted(ObjectStore& store, bool signedIn, const ProgramModel& program) {
    // Needs an open write. The local id is tried first, because only a match by it may be removed
    // outright.
    ProgramModelPtr found = programWithLocalId(store, program);
    if (found && !signedIn) {
        ContentManager::deleteLocalProgram(found, store);
        return true;
    }
    // Signed out, a program known here only by its identifier comes this way: it is marked, kept
    // in the store, and the answer is false.
    if (!found && program.identifier()) found = firstProgramWith(store, *program.identifier());
    // False therefore also covers a program the store does not hold at all; it does not promise
    // that a record was marked.
    if (!found) return false;
    found->setDatabaseStatus(qint64(ProgramDatabaseStatus::Deleted));
    store.addOrUpdate(found);
    return false;
}

}  // namespace

// A match by local id wins over one by identifier. Null without a store or a match, so callers
// must check.
ProgramModelPtr ContentManager::storedProgram(const ProgramModel& program) const {
    if (!store_) return nullptr;
    if (ProgramModelPtr found = programWithLocalId(*store_, program)) return found;
    const std::optional<QString> identifier = program.identifier();
    return identifier ? firstProgramWith(*store_, *identifier) : nullptr;
}

// Collects the titles in use, then counts up from 1 until a candidate is free. With "Maze" and
// "Maze (1)" stored, "Maze" becomes "Maze (2)". The comparison is exact, case included, and
// without a store the name is only cut to the limit.
QString ContentManager::uniqueNameForName(const QString& name) const {
    QSet<QString> taken;
    if (store_) {
        // Programs marked as deleted stay in the store for a while; leaving them out frees their
        // titles at once.
        const StoreResults live = store_->objects(programModelClassName, QStringLiteral("databaseStatus != %@"), {qint64(ProgramDatabaseStatus::Deleted)});
        for (const RecordPtr& record : StoreHelpers::arrayFromResults(live))
            if (const auto program = std::dynamic_pointer_cast<ProgramModel>(record); program && program->title()) taken.insert(*program->title());
    }
    // Cut before the number goes on, so that the number survives the cut: a name cut after the
    // search could be one already taken.
    const QString whole = name.left(titleLimit);
    QString candidate = whole;
    // Ends because the set is finite and the number in the candidate changes with each turn.
    for (qint64 n = 1; taken.contains(candidate); ++n) {
        // Formatting the number with an empty name measures what it adds, in whatever form the
        // string table gives it. With the format as written, " (1)" takes 4, so a 200-long name is
        // cut to 196, and " (10)" takes 5, so it is cut to 195.
        const qsizetype numberLength = localizedFormat(QStringLiteral("%@ (%zd)"), {QString(), n}).size();
        candidate = localizedFormat(QStringLiteral("%@ (%zd)"), {whole.left(titleLimit - numberLength), n});
    }
    return candidate;
}

// Adds to the robots already there and drops no duplicates. The list is read, extended and set
// back as a whole.
void ContentManager::addRobots(const RobotModelList& robots, ProgramModel& program) const {
    RobotModelList all = program.robots();
    all.append(robotsFromRobotArray(robots));
    program.setRobots(all);
}

// The file goes with the program: left behind, it would stand for the program's file when a
// program of that identifier came again, and no download would replace it.
void ContentManager::deleteLocalProgram(const ProgramModelPtr& program, ObjectStore& store) {
    // The media and the file are reached through the program, so the program itself goes last. No
    // write is opened here; removeOrMarkDeleted calls this inside the write of its own caller.
    StoreHelpers::deleteObjectWithNullProtect(store, program->localMedia());
    StoreHelpers::deleteObjectWithNullProtect(store, program->link(QStringLiteral("programFile")));
    StoreHelpers::deleteObjectWithNullProtect(store, program);
}

// A refused write is the caller's to hear of: the program stays as it was, listed and shown.
QFuture<void> ContentManager::deleteProgram(const ProgramModelPtr& program) {
    // Without a store or a program there is nothing to delete, and that counts as done.
    if (!store_ || !program) return Futures::ready();
    std::optional<Error> refused;
    bool removedHere = false;
    try {
        // The flag is carried out of the write because the decision about a pass is made after it
        // has ended.
        StoreWrites::inWrite(*store_, [&] { removedHere = removeOrMarkDeleted(*store_, accounts_.isLoggedIn(), *program); });
    } catch (const Error& error) {
        qWarning("A program could not be deleted: %s", qUtf8Printable(error.message()));
        refused = error;
    }
    // A program removed outright leaves nothing to send. One that was marked, or not found, still
    // gets a pass.
    if (!removedHere) resolvePendingUploads();
    return refused ? Futures::failed(*refused) : Futures::ready();
}

QFuture<void> ContentManager::deletePrograms(const QList<ProgramModelPtr>& programs) {
    resolvePendingUploads();
    std::optional<Error> refused;
    if (store_) {
        try {
            // One write covers the whole list: an Error at any program ends the loop, and the
            // caller hears of it once through the single refusal.
            StoreWrites::inWrite(*store_, [&] {
                // Null entries are skipped.
                for (const ProgramModelPtr& program : programs)
                    if (program && !removeOrMarkDeleted(*store_, accounts_.isLoggedIn(), *program)) resolvePendingUploads();
            });
        } catch (const Error& error) {
            qWarning("Programs could not be deleted: %s", qUtf8Printable(error.message()));
            refused = error;
        }
    }
    resolvePendingUploads();
    return refused ? Futures::failed(*refused) : Futures::ready();
}

// Stores the very record it is handed, with its title and status changed. A refused write shows
// only in the log; the future finishes normally either way.
QFuture<void> ContentManager::importProgram(const ProgramModelPtr& program) {
    if (store_ && program) writeLogged(*store_, "A program could not be imported", [&] {
        program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
        // The title is settled before the program is added, so that a new program does not find
        // its own title taken. A missing title is treated as empty text.
        program->setTitle(uniqueNameForName(program->title().value_or(QString())));
        store_->addOrUpdate(program);
    });
    resolvePendingUploads();
    return Futures::ready();
}

QFuture<ProgramModelPtr> ContentManager::duplicateProgram(const ProgramModelPtr& program, const std::optional<QString>& name) {
    if (!program) return Futures::failed<ProgramModelPtr>(Error(errorDomain, ProgramNotStored, localized(QStringLiteral("This program could not be copied."))));
    // The stored record is preferred as the source, so the copy is made from what the store holds;
    // a program not stored is copied as handed in.
    const ProgramModelPtr stored = storedProgram(*program);
    // The pass waits until storeCopy has put the copy in the store, since it could not find it
    // there any earlier.
    return Futures::then(duplicateProgram(stored ? stored : program, name, false, nullptr), this, [this](const ProgramModelPtr& copy) {
        resolvePendingUploads();
        return copy;
    });
}

// Settles the title, then gets the file's data, which may need a download, then stores the copy
// and, if asked, uploads it at once. Without forceUpload the copy is only stored, and starting a
// pass is left to the caller.
QFuture<ProgramModelPtr> ContentManager::duplicateProgram(const ProgramModelPtr& source, const std::optional<QString>& name, bool forceUpload,
                                                          ProgressBlock progress) {
    QString title;
    // No name gives "Copy of Maze"; a name of blanks gives "Untitled Program"; any other name is
    // used trimmed.
    if (!name) {
        title = localizedFormat(QStringLiteral("Copy of %@"), {source->title().value_or(QString())});
    } else {
        title = name->trimmed();
        if (title.isEmpty()) title = uniqueNameForName(localized(QStringLiteral("Untitled Program")));
    }
    // A blank name has been through this already; its title is free by then and comes back
    // unchanged. If "Copy of Maze" is taken, the title becomes "Copy of Maze (1)".
    title = uniqueNameForName(title);
    return Futures::then(duplicateFileDataFromProgram(source), this,
                         [this, source, title, forceUpload, progress](const QString& data) {
                             const ProgramModelPtr copy = storeCopy(source, title, data);
                             return forceUpload ? uploadNow(copy, progress) : Futures::ready(copy);
                         })
        .unwrap();
}

// One write transaction: a store that refuses any part keeps none of the copy.
ProgramModelPtr ContentManager::storeCopy(const ProgramModelPtr& source, const QString& title, const QString& data) {
    if (!store_) throw Error(errorDomain, ProgramNotStored, localized(QStringLiteral("This program could not be copied.")));
    // Always a program of the user's, whatever class the source is (a sample program too).
    const auto copy = std::make_shared<ProgramModel>();
    // Must come before the setters below, which replace what the copy may not share with its
    // source.
    StoreHelpers::mergePropertiesFromObject(*copy, *source);
    // A file record of the copy's own: linking the source's would let a change or delete of one
    // program reach the other.
    auto file = ProgramFileModel::init();
    const Profile* user = accounts_.currentUser();
    StoreWrites::inWrite(*store_, [&] {
        // The local id is the primary key: with the source's, addOrUpdate would overwrite the
        // source instead of adding a program.
        copy->setLocalId(newUuid());
        copy->setIdentifier(newUuid());
        copy->setProgramFile(file);
        copy->setTitle(title);
        copy->setAssetInfo(source->assetInfo());
        // Media, images, full image and thumbnail of the source are not carried over; pictures
        // reach the copy through its asset info and local media.
        copy->setMedia(std::nullopt);
        copy->setImages({});
        copy->setFullImage(std::nullopt);
        copy->setThumbnail(std::nullopt);
        copy->setLocalMedia(localMediaForCopy(*source));
        copy->setChallengeId(std::nullopt);
        copy->setModifiedDate(QDateTime::currentDateTimeUtc());
        copy->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
        // Private even when the source was public.
        copy->setIsPublic(false);
        copy->setContentType(ProgramModel::ContentTypeUser);
        copy->setFavorited(false);
        copy->setFavoriteCount(0);
        // The owner is whoever is signed in, not the source's owner; signed out, the name is
        // cleared.
        copy->setOwnerName(user ? user->displayName() : std::nullopt);
        // The empty value matters: it wipes the picture address merged from the source.
        copy->setValue(QStringLiteral("userProfilePictureUrl"), user && user->profilePictureUrl() ? QVariant(*user->profilePictureUrl()) : QVariant());
        // The file repeats the copy's type, ids, title and description, so these lines have to
        // follow the copy's own setters.
        file->setProgramTypeValue(copy->programTypeValue());
        file->setLocalId(copy->localId());
        file->setIdentifier(copy->identifier());
        file->setName(copy->title());
        file->setProgramDescription(copy->contentDescription());
        file->setData(data);
        file->setChallengeId(std::nullopt);
        store_->addOrUpdate(copy);
    });
    return copy;
}

// Media chosen for the copy (a photo or video just recorded) is the copy's, kept with it should
// its upload fail; else the source's stored media, as a record of the copy's own.
std::shared_ptr<LocalMediaInfoModel> ContentManager::localMediaForCopy(const ProgramModel& source) {
    // hasChosenMedia has made sure that the asset info is there to dereference.
    if (hasChosenMedia(source)) return LocalMediaInfoModel::localMediaInfoFrom(*source.assetInfo());
    const std::shared_ptr<LocalMediaInfoModel> media = source.localMedia();
    if (!media) return nullptr;
    // A new record, because deleteLocalProgram deletes a program's local media with it: a shared
    // one would vanish from the other program. A missing path or asset id becomes empty text.
    return LocalMediaInfoModel::initWithPath(media->path().value_or(QString()), media->assetId().value_or(QString()), int(media->type()));
}

// A file still valid in the store answers at once, with empty text if it holds no data. Only a
// missing or invalidated file is downloaded.
QFuture<QString> ContentManager::duplicateFileDataFromProgram(const ProgramModelPtr& program) {
    if (const ProgramFileModelPtr file = program->programFile(); file && !file->isInvalidated())
        return Futures::ready(file->data().value_or(QString()));
    return downloadProgramFileForProgram(program).then([](const QList<ProgramModelPtr>& programs) {
        const ProgramFileModelPtr file = programs.isEmpty() ? nullptr : programs.first()->programFile();
        // Thrown inside the continuation, this fails the returned future, so no copy is stored
        // without its file.
        if (!file) throw DownloadFileOperation::errorDownloadProgram();
        return file->data().value_or(QString());
    });
}

// Looks the program up by local id alone, unlike saveProgram, and gives null when it is not
// stored. It starts no pass, and an Error from the write goes to the caller.
ProgramModelPtr ContentManager::saveLocalProgram(const ProgramModel& program) {
    const ProgramModelPtr stored = store_ ? programWithLocalId(*store_, program) : nullptr;
    if (!stored) return nullptr;
    // Takes off every kind of white space, line breaks included, where saveProgram takes off
    // spaces and tabs only.
    const auto trimBlanks = [](const QString& text) { return text.trimmed(); };
    const bool media = hasChosenMedia(program);
    StoreWrites::inWrite(*store_, [&] {
        applyDetails(*stored, program, trimBlanks, media);
        store_->addOrUpdate(stored);
    });
    return stored;
}

// Sets no status itself; saveProgram marks the program as uploading before it calls this.
QFuture<ProgramModelPtr> ContentManager::updateProgram(const ProgramModelPtr& program, ProgressBlock progress) {
    auto update = std::make_shared<UpdateProgramOperation>(program, std::move(progress), accounts_.serviceClient(), accounts_.currentFamilyId());
    update->start();
    return update->promise();
}

QFuture<QList<ProgramModelPtr>> ContentManager::downloadProgramFileForProgram(const ProgramModelPtr& program) {
    std::shared_ptr<DownloadFileOperation> download;
    // A stored program is handed over by local id and class name, any other as the object itself.
    // The class is read from the record because a sample program can come here too. The program
    // must not be null.
    if (program->store() && program->localId())
        download = std::make_shared<DownloadFileOperation>(QStringList{*program->localId()}, program->objectSchema().className,
                                                           accounts_.serviceClient());
    else
        download = std::make_shared<DownloadFileOperation>(program, accounts_.serviceClient());
    download->start();
    return download->promise();
}

}  // namespace kuldar
