// The content manager's saving: new programs, edited details, the robots of a program, and the
// pass that sends what waits.
#include "app/content/ContentManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ProgramSending.h"
#include "app/content/ResolvePendingUploadsOperation.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

namespace {

// Line breaks count as text: " Maze \n" becomes "Maze \n", its last space shielded by the break.
// Text of blanks alone moves start up to end and gives an empty string.
QString trimSpacesAndTabs(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start))) ++start;
    while (end > start && blank(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

}  // namespace

// Either an address or an asset id is enough. True also means that assetInfo is not null, which
// applyDetails and localMediaForCopy rely on when they dereference it.
bool ContentManager::hasChosenMedia(const ProgramModel& program) {
    const std::shared_ptr<PHAssetInfo>& asset = program.assetInfo();
    return asset && (!asset->mediaUrl().isEmpty() || !asset->localAssetId().isEmpty());
}

// Offline or signed out this does nothing and reports success; programs keep their status and wait
// for a later call. Otherwise each call queues a pass of its own.
QFuture<void> ContentManager::resolvePendingUploads() {
    if (!accounts_.isOnlineAndAuthorized()) return Futures::ready();
    auto pass = std::make_shared<ResolvePendingUploadsOperation>(accounts_);
    contentOperationQueue_->addOperation(pass);
    return pass->promise();
}

// Swaps each robot for its stored record where there is one. Order and length stay the same, and
// nulls or robots without an identifier pass through.
RobotModelList ContentManager::robotsFromRobotArray(const RobotModelList& robots) const {
    RobotModelList found;
    for (const auto& robot : robots) {
        std::shared_ptr<RobotModelRecord> stored;
        if (store_ && robot && robot->identifier()) stored = store_->objectForPrimaryKey<RobotModelRecord>(qlonglong(*robot->identifier()));
        found.append(stored ? stored : robot);
    }
    return found;
}

// Only stored robots are known to be the same robot; the others stay as they are.
RobotModelList ContentManager::syncRobotsForProgram(ProgramModel& program, ProgramFileModel& file) const {
    // The program's robots come first, then those of the file. With A and B in the program and B
    // and C in the file, a stored B appears once, giving A, B, C; an unstored B appears twice.
    // Neither record is changed.
    RobotModelList merged;
    for (const RobotModelList& robots : {robotsFromRobotArray(program.robots()), robotsFromRobotArray(file.robots())}) {
        for (const auto& robot : robots) {
            if (robot && robot->store() && merged.contains(robot)) continue;
            merged.append(robot);
        }
    }
    return merged;
}

QFuture<ProgramModelPtr> ContentManager::createNewProgramWithTitle(const QString& title, int programType, const RobotModelList& robots,
                                                                   bool suppressUpload, bool virtualEnv) {
    const QString trimmed = trimSpacesAndTabs(title);
    // Blanks are taken off before the test, so a title of spaces is named like an empty one.
    const QString name = uniqueNameForName(trimmed.isEmpty() ? localized(QStringLiteral("Untitled Program")) : trimmed);
    const ProgramModelPtr program = ProgramModel::initWithTitle(name, programType, virtualEnv);
    program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    addRobots(robots, *program);
    // Answered before the store is looked at: the program is complete but unsaved, works without a
    // store, and is the caller's to keep.
    if (suppressUpload) return Futures::ready(program);
    if (!store_) return Futures::failed<ProgramModelPtr>(Error(errorDomain, ProgramNotStored, localized(QStringLiteral("This program could not be saved."))));
    try {
        StoreWrites::inWrite(*store_, [&] { store_->addOrUpdate(program); });
    } catch (const Error& error) {
        // Turned into a failed future, so callers have one way to learn of a failure.
        return Futures::failed<ProgramModelPtr>(error);
    }
    resolvePendingUploads();
    return Futures::ready(program);
}

// Has to run inside a write with a store present, as both callers see to. Copies the details only;
// identifiers and the file's data stay as stored.
void ContentManager::applyDetails(ProgramModel& stored, const ProgramModel& edited, const std::function<QString(const QString&)>& trim,
                                  bool takeMedia) {
    stored.setContentDescription(edited.contentDescription());
    stored.setIsPublic(edited.isPublic());
    const QString title = trim(edited.title().value_or(QString()));
    // A title that was given is not made unique: the search would find this very program and turn
    // "Maze" into "Maze (1)" on each save.
    stored.setTitle(title.isEmpty() ? uniqueNameForName(localized(QStringLiteral("Untitled Program"))) : title);
    if (const ProgramFileModelPtr file = stored.programFile()) file->setName(stored.title());
    stored.setModifiedDate(QDateTime::currentDateTimeUtc());
    stored.setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    if (takeMedia) {
        // Deleted before it is replaced, since afterwards nothing here would lead to the old
        // record and it would stay in the store. takeMedia may be true only when the edited
        // program has asset info.
        StoreHelpers::deleteObjectWithNullProtect(*store_, stored.localMedia());
        stored.setLocalMedia(LocalMediaInfoModel::localMediaInfoFrom(*edited.assetInfo()));
    }
    stored.setRobots(robotsFromRobotArray(edited.robots()));
    stored.setAssetInfo(edited.assetInfo());
}

// Marked as being sent, so that no pass sends it beside; a failure (or an upload cut off) leaves
// it to the next pass.
QFuture<ProgramModelPtr> ContentManager::uploadNow(const ProgramModelPtr& program, ProgressBlock progress) {
    ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Uploading));
    auto upload = std::make_shared<UploadProgramOperation>(program, std::move(progress), accounts_.serviceClient(), accounts_.currentFamilyId());
    upload->start();
    return Futures::whenSettled(upload->promise(), nullptr, [program](QFuture<ProgramModelPtr> done) {
        // A failed QFuture counts as cancelled as well, so everything below serves both cases.
        if (!done.isCanceled()) return done.result();
        // Put back before the throw, or the program would stay marked as uploading with nobody
        // sending it.
        ProgramSending::markStatus(program, qint64(ProgramDatabaseStatus::Changed));
        // A real error is passed on as it was; without one, the upload was cut off and is reported
        // as cancelled.
        if (const std::optional<Error> error = Futures::failureOf(done)) throw *error;
        throw Futures::Cancelled{};
    });
}

// The edit is stored before anything is sent, media included, so that a failed upload loses
// nothing: the program waits for the next pass.
QFuture<ProgramModelPtr> ContentManager::saveProgram(const ProgramModelPtr& program, ProgressBlock progress, bool forceUpload) {
    const ProgramModelPtr stored = program && store_ ? storedProgram(*program) : nullptr;
    if (!stored)
        return Futures::failed<ProgramModelPtr>(Error(ServerManager::errorDomain, ServerManager::Unknown,
                                                      localizedFormat(QStringLiteral("An unexpected error has occurred (error code %zd)."), {0})));
    const bool media = hasChosenMedia(*program);
    try {
        // The edit goes onto the stored record, not the one handed in, and it is the stored one
        // that is sent and returned.
        StoreWrites::inWrite(*store_, [&] { applyDetails(*stored, *program, trimSpacesAndTabs, media); });
    } catch (const Error& error) {
        return Futures::failed<ProgramModelPtr>(error);
    }
    // Comes before the media case, so a forced save takes the full upload whether or not media was
    // chosen.
    if (forceUpload) return uploadNow(stored, std::move(progress));
    if (media) {
        // Newly chosen media is sent at once through an update, with progress for the caller;
        // edits without media wait for the pass below.
        ProgramSending::markStatus(stored, qint64(ProgramDatabaseStatus::Uploading));
        return updateProgram(stored, std::move(progress));
    }
    resolvePendingUploads();
    return Futures::ready(stored);
}

}  // namespace kuldar
