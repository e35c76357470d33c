// The two programs built into the application: the canvas tutorial among the sample programs,
// and a learner's first program. Both come from the program file the bundle ships.
#include "app/content/ContentManager.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreOpenFailure.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/platform/ResourceBundle.h"
#include "link/platform/MainQueue.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>

namespace kuldar {

namespace {

// The platform's most distant date, so that the tutorial sorts as the newest program.
const QDateTime distantFuture(QDate(4001, 1, 1), QTime(0, 0), QTimeZone::utc());

// A configured path wins over the bundle. With neither, the path is empty, the open in
// builtInProgramFile fails, and the caller sees the same result as for a missing file.
QString tutorialFilePath(const std::optional<QString>& given) {
    if (given) return *given;
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    return bundle ? bundle->pathForResource(QStringLiteral("Tutorial"), QStringLiteral("lab")) : QString();
}

// Used by createTutorialProgramWithName, whose caller waits for a result; applyDefaultProgram has
// nobody to tell and just returns.
Error builtInProgramMissing() {
    return Error(ContentManager::errorDomain, ContentManager::BuiltInProgramMissing,
                 localized(QStringLiteral("The built-in program could not be read. Please reinstall the application.")));
}

}  // namespace

// Reads the file afresh on each call and stamps the given identity and title on the result, so
// that one shipped file can serve as two different programs. Returns null when the file cannot be
// opened, holds no JSON object, is refused by fromJson or carries no data, so callers must check
// before use.
ProgramFileModelPtr ContentManager::builtInProgramFile(const QString& identifier, const QString& title) const {
    QFile source(tutorialFilePath(setup_.tutorialFile));
    ProgramFileModelPtr file;
    if (source.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(source.readAll());
        try {
            // Text that does not parse gives a null document, which is no object either, so the
            // file stays null and is caught by the check below.
            if (document.isObject()) file = ProgramFileModel::fromJson(document.object());
        } catch (const Error&) {
            file = nullptr;
        }
    }
    // A file that parses but has no data is refused too, as it would give a program with an empty
    // canvas.
    if (!file || !file->data()) {
        qWarning("The built-in program file \"%s\" is missing or is no program file", qUtf8Printable(source.fileName()));
        return nullptr;
    }
    file->setName(title);
    file->setIdentifier(identifier);
    // The identifier doubles as the local id, the first key by which programOfFile looks for the
    // program of a file.
    file->setLocalId(identifier);
    file->setProgramDescription(title);
    return file;
}

// Runs from the sample list's load, online or not, and again from the retry timer. It may run
// repeatedly because the tutorial keeps the same local id and identifier, which gives addOrUpdate
// the same record to update.
void ContentManager::applyDefaultProgram() {
    const QString title = localized(QStringLiteral("Blocks Canvas Tutorial"));
    const ProgramFileModelPtr file = builtInProgramFile(tutorialProgramIdentifier, title);
    if (!file || !store_) return;
    auto tutorial = std::make_shared<SampleProgramModel>();
    tutorial->setLocalId(tutorialProgramIdentifier);
    tutorial->setIdentifier(tutorialProgramIdentifier);
    tutorial->setTitle(title);
    tutorial->setContentDescription(title);
    tutorial->setCreatedDate(QDateTime::currentDateTimeUtc());
    tutorial->setModifiedDate(distantFuture);
    tutorial->setDisplayName(builtInCreator);
    tutorial->setCreator(builtInCreator);
    tutorial->setContentType(ProgramModel::ContentTypeSample);
    // Type 0 is the block canvas, as in toastImage.
    tutorial->setProgramTypeValue(0);
    tutorial->setRank(-1);
    tutorial->setFeatured(true);
    addRobots(file->robots(), *tutorial);
    tutorial->setProgramFile(file);
    // The lock check and the write share one catch: a busy store leads to a retry, while another
    // error is logged and this attempt is given up. Inside a write that is already open the lock
    // check is skipped, since this store then holds the lock itself.
    try {
        // Checked first without waiting: a write would wait for the lock on the main thread.
        if (!store_->inWriteTransaction()) store_->checkWriteLockFree();
        StoreWrites::inWrite(*store_, [&] { store_->addOrUpdate(tutorial); });
        // Ends the waiting state, so that a later busy spell is logged again.
        tutorialWaitsForStore_ = false;
    } catch (const Error& error) {
        if (StoreOpenFailure::classify(error, store_->configuration().path) == StoreErrorCode::Busy) {
            writeTutorialOnceStoreIsFree();
            return;
        }
        tutorialWaitsForStore_ = false;
        qWarning("The tutorial program could not be stored: %s", qUtf8Printable(error.message()));
    }
}

// Another program writes the store: the tutorial is written once it has done, not dropped.
void ContentManager::writeTutorialOnceStoreIsFree() {
    // Each failed retry comes back here through applyDefaultProgram, so the flag keeps a long wait
    // down to a single warning.
    if (!tutorialWaitsForStore_) qWarning("The store is in use by another program: the tutorial program is stored once it is free");
    tutorialWaitsForStore_ = true;
    // A nonzero value means a retry is already posted. Without this check, several list loads
    // during one busy spell would each start a chain of retries of their own.
    if (tutorialRetry_ != 0) return;
    // The guarded pointer lets the delayed call find out that the manager has gone in the
    // meantime.
    tutorialRetry_ = MainQueue::shared().postAfter(busyStoreRetry, [manager = QPointer<ContentManager>(this)] {
        if (!manager) return;
        // Must be cleared before the next attempt: if the store is still busy, the check for a
        // posted retry would otherwise stop the chain here.
        manager->tutorialRetry_ = 0;
        manager->applyDefaultProgram();
    });
}

// Does its work before returning and reports failures through the future. A blank name becomes a
// unique "Untitled Program", while a name the user typed is trimmed and kept even if another
// program has it.
QFuture<ProgramModelPtr> ContentManager::createTutorialProgramWithName(const QString& name, int robotType) {
    const QString trimmed = name.trimmed();
    const QString title = trimmed.isEmpty() ? uniqueNameForName(localized(QStringLiteral("Untitled Program"))) : trimmed;
    const ProgramFileModelPtr file = builtInProgramFile(firstProgramIdentifier, title);
    if (!file) return Futures::failed<ProgramModelPtr>(builtInProgramMissing());
    if (!store_) return Futures::failed<ProgramModelPtr>(Error(errorDomain, ProgramNotStored, localized(QStringLiteral("This program could not be saved."))));
    auto program = std::make_shared<ProgramModel>();
    program->setLocalId(firstProgramIdentifier);
    program->setIdentifier(firstProgramIdentifier);
    program->setTitle(title);
    program->setContentDescription(title);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    program->setCreatedDate(now);
    program->setModifiedDate(now);
    program->setDisplayName(builtInCreator);
    program->setCreator(builtInCreator);
    // Marked as changed, so that queueUserFileDownloads, which picks programs in sync, leaves this
    // program's file alone.
    program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    // The robot chosen for connecting comes last; a type outside the list adds nothing.
    RobotModelList robots;
    // With a list of 1, 2, 3 and a chosen type of 2, the loop appends 1 and 3 and sets the flag,
    // and 2 follows afterwards: 1, 3, 2. With a chosen type of 9 the order stays 1, 2, 3.
    bool chosenListed = false;
    for (int type : firstProgramRobotTypes) {
        if (type == robotType)
            chosenListed = true;
        else
            robots.append(RobotModelRecord::modelForForRobotType(type));
    }
    if (chosenListed) robots.append(RobotModelRecord::modelForForRobotType(robotType));
    addRobots(robots, *program);
    program->setProgramFile(file);
    try {
        // The caller gets the object the store hands back from the write, not the one built above.
        ProgramModelPtr held;
        StoreWrites::inWrite(*store_, [&] { held = std::dynamic_pointer_cast<ProgramModel>(store_->addOrUpdate(program)); });
        return Futures::ready(held);
    } catch (const Error& error) {
        return Futures::failed<ProgramModelPtr>(error);
    }
}

}  // namespace kuldar
