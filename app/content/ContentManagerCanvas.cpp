// The content manager's part for the canvas: what a save does to the store, and which programs are
// the tutorials.
#include "app/content/ContentManager.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/Analytics.h"
#include "app/content/ActivityModel.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentNotifications.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace kuldar {

namespace {

// The user reads the same message for each failure; the reason travels beside it as a separate
// argument.
Error notSaved(const QString& reason) {
    return Error(ContentManager::errorDomain, ContentManager::ProgramNotStored, localized(QStringLiteral("This program could not be saved.")),
                 reason);
}

// These are the application's own type numbers, with draw as 1 and text as 2. The service swaps
// those two, see serviceProgramType, so the numbers must not be passed across unconverted. Another
// type gives a null image.
QImage toastImage(int programType) {
    switch (programType) {
    case 0: return ImageColor::bundledImageNamed(QStringLiteral("canvas_block")).rendered();
    case 1: return ImageColor::bundledImageNamed(QStringLiteral("canvas_draw")).rendered();
    case 2: return ImageColor::bundledImageNamed(QStringLiteral("canvas_text")).rendered();
    default: return {};
    }
}

// The locale's date with the month's short name and no weekday ("Dec 14, 2026" in English):
// Qt has the long and the short style only.
QString mediumDate(const QDate& date) {
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Four d's are the weekday's full name, so the day number, written d or dd, is left alone. In
    // US English "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", and the next step shortens the month
    // to "MMM d, yyyy".
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.\\s]*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // Trimmed because a locale that puts the weekday last leaves a space at the end.
    return locale.toString(date, format.trimmed());
}

// An empty challenge id counts as none. A true result is also what allows updateChallengeProgram
// to dereference the id without a check of its own.
bool hasChallenge(const ProgramFileModel& file) { return file.challengeId() && !file.challengeId()->isEmpty(); }

// Null means that the store does not know the file yet, which is what sends a save down the path
// that makes a new program.
ProgramFileModelPtr storedFile(ObjectStore& store, const std::optional<QString>& identifier) {
    if (!identifier) return nullptr;
    const StoreResults found = store.objects(QStringLiteral("ProgramFileModel"), QStringLiteral("identifier == %@"), {*identifier});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramFileModel>(found.at(0));
}

// The local id is tried first. If it is absent or finds no program, the service's identifier
// decides, and a file with neither belongs to no program.
ProgramModelPtr programOfFile(ObjectStore& store, const ProgramFileModel& file) {
    if (const std::optional<QString> localId = file.localId())
        if (auto program = store.objectForPrimaryKey<ProgramModel>(*localId)) return program;
    if (!file.identifier()) return nullptr;
    const StoreResults found = store.objects(programModelClassName, QStringLiteral("identifier == %@"), {*file.identifier()});
    return found.isEmpty() ? nullptr : std::dynamic_pointer_cast<ProgramModel>(found.at(0));
}

// A new file of the saved one's canvas, with its text.
ProgramFileModelPtr newFileLike(const ProgramFileModel& saved, const QString& name) {
    // Type, data and name are all that is carried over. Identifier, description, local id and
    // robots are left for the caller to set, because the two callers differ on them.
    ProgramFileModelPtr file = ProgramFileModel::initWithType(saved.programTypeValue());
    file->setData(saved.data());
    file->setName(name);
    return file;
}

}  // namespace

// Takes a save from the canvas and returns nothing on success or the error to show. The file's
// challenge id picks the path, and the path answers with a toast text when the save made a new
// program.
std::optional<Error> ContentManager::canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) {
    if (!file) return notSaved(QStringLiteral("No program file was given."));
    if (!store_) return notSaved(QStringLiteral("There is no content store."));
    std::optional<QString> toast;
    try {
        // Looked up inside the try, so that a failing read is reported like a failing write.
        const ProgramFileModelPtr stored = storedFile(*store_, file->identifier());
        toast = hasChallenge(*file) ? updateChallengeProgram(file, stored) : updateOwnProgram(file, stored);
    } catch (const Error& error) {
        return notSaved(error.message());
    }
    // Shown after the store work has gone through. An update in place returns no text and so
    // passes silently.
    if (toast) presentToast(*toast, toastImage(file->programTypeValue()));
    return std::nullopt;
}

// Needs an open write transaction, which both callers provide, so that the file, the program and
// their robots change together or not at all.
void ContentManager::updateInPlace(ProgramModel& program, const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored) {
    // A canvas file without a local id takes over the stored one's before it is written, or the
    // link by which programOfFile finds the program would be lost.
    if (!file->localId() && stored) file->setLocalId(stored->localId());
    const RobotModelList robots = syncRobotsForProgram(program, *file);
    // The program must be linked to the object the store returns, which is why the result is kept
    // here and used below instead of the file passed in.
    const auto held = std::dynamic_pointer_cast<ProgramFileModel>(store_->addOrUpdate(file));
    program.setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    // An edited program stops being public, as its content is no longer what was shared.
    program.setIsPublic(false);
    program.setModifiedDate(QDateTime::currentDateTimeUtc());
    program.setProgramFile(held);
    program.setRobots(robots);
    if (held) held->setRobots(robots);
}

// Updates in place when the file belongs to a stored program, and otherwise makes a copy. A file
// named "Maze" is then saved as "Copy of Maze", passed through uniqueNameForName in case that name
// is taken.
std::optional<QString> ContentManager::updateOwnProgram(const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored) {
    if (const ProgramModelPtr program = stored ? programOfFile(*store_, *stored) : nullptr) {
        StoreWrites::inWrite(*store_, [&] { updateInPlace(*program, file, stored); });
        return std::nullopt;
    }
    // Not the user's: the save becomes a program of the user's own, under a new identifier.
    const QString name = uniqueNameForName(localizedFormat(QStringLiteral("Copy of %@"), {file->name().value_or(QString())}));
    ProgramFileModelPtr copyFile = newFileLike(*file, name);
    // A fresh identifier keeps the copy apart from the program it came from, which stays as it
    // was.
    copyFile->setIdentifier(newUuid());
    copyFile->setProgramDescription(file->programDescription());
    const ProgramModelPtr copy = ProgramModel::initWithProgramFile(copyFile);
    // The local id comes from the program, so it can be set on the file once the program exists.
    // Later saves find the program through it.
    copyFile->setLocalId(copy->localId());
    copy->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    // The robots are worked out from the saved file, since newFileLike does not carry them to the
    // copy.
    const RobotModelList robots = syncRobotsForProgram(*copy, *file);
    copy->setRobots(robots);
    copyFile->setRobots(robots);
    StoreWrites::inWrite(*store_, [&] { store_->addOrUpdate(copy); });
    // After the commit, so that an observer may write, and nothing is told of a write undone.
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr,
                                             {{newIdentifierKey, copy->identifier().value_or(QString())}});
    return localized(QStringLiteral("Copied to My Programs"));
}

// Three cases: a stored file on a challenge with a program is updated in place; a challenge
// without a program gets a new one at once; a challenge with a program whose file is not stored is
// reset first and then gets the new one.
std::optional<QString> ContentManager::updateChallengeProgram(const ProgramFileModelPtr& file, const ProgramFileModelPtr& stored) {
    const auto challenge = store_->objectForPrimaryKey<ChallengeModel>(*file->challengeId());
    if (!challenge) return std::nullopt;
    // Read before anything is changed, because it also decides further down whether the challenge
    // must first let go of its program.
    const bool attached = challenge->challengeProgram() != nullptr;
    if (stored && attached) {
        StoreWrites::inWrite(*store_, [&] {
            if (!file->localId()) file->setLocalId(stored->localId());
            // A stored file whose program is gone is still saved, just without a program around
            // it.
            if (const auto program = stored->localId() ? store_->objectForPrimaryKey<ProgramModel>(*stored->localId()) : nullptr)
                updateInPlace(*program, file, stored);
            else
                store_->addOrUpdate(file);
        });
        return std::nullopt;
    }
    // The activity's default program saved for the first time: it becomes the user's program for
    // the challenge, keeping the file's identifier, and takes the activity's name, which its
    // description names too (a default program's own name is often a generic one).
    const QString name = uniqueNameForName(nameForActivityProgram(*challenge, *file));
    ProgramFileModelPtr ownFile = newFileLike(*file, name);
    // Unlike a copy in updateOwnProgram, this file keeps its identifier, so the next save finds it
    // through storedFile and can update it in place.
    ownFile->setIdentifier(file->identifier());
    ownFile->setChallengeId(file->challengeId());
    ownFile->setProgramDescription(localizedFormat(
        QStringLiteral("This program was copied from the default program attached to the activity %@ on %@. You can change this "
                       "description by editing this field."),
        {name, mediumDate(QDate::currentDate())}));
    const ProgramModelPtr program = ProgramModel::initWithProgramFile(ownFile);
    ownFile->setLocalId(program->localId());
    program->setChallengeId(file->challengeId());
    program->setDatabaseStatus(qint64(ProgramDatabaseStatus::Changed));
    // As for a copy, the robots come from the file the canvas saved, because the new file has none
    // yet.
    const RobotModelList robots = syncRobotsForProgram(*program, *file);
    program->setRobots(robots);
    ownFile->setRobots(robots);
    // The callbacks hold shared pointers to the challenge and the program, which keeps both alive
    // until the reset is done.
    if (attached) {
        // The save is kept whatever becomes of the detach (offline it fails at once).
        Futures::handle(
            Futures::settled(challenge->resetToDefaultProgram()), this,
            [this, challenge, program] {
                // Time has passed since the save, so the store and the challenge record are
                // checked again before they are written.
                if (store_ && !challenge->isInvalidated()) attachDefaultProgram(challenge, program);
            },
            [](const Error& error) { qWarning("The activity's program could not be kept: %s", qUtf8Printable(error.message())); });
    } else {
        // Nothing to detach, so the program is stored right here, and a store error reaches
        // canvasDidUpdateProgramFile. In the branch above the write comes later, and its error can
        // only be logged.
        attachDefaultProgram(challenge, program);
    }
    // Neither the event nor the toast waits for a reset that is still running.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityProgramAttached));
    return localized(QStringLiteral("Program added to Activity!"));
}

// Takes the first name that is not blank: the activity's, with the public activity standing in
// when there is no other, then the challenge's, and last the file's own. An activity named with
// spaces alone and a challenge named "Maze 1" give "Maze 1".
QString ContentManager::nameForActivityProgram(const ChallengeModel& challenge, const ProgramFileModel& file) {
    const std::shared_ptr<ActivityModel> activity = challenge.activity() ? challenge.activity() : challenge.publicActivity();
    for (const std::optional<QString>& name : {activity ? activity->name() : std::nullopt, challenge.name()}) {
        const QString trimmed = name.value_or(QString()).trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return file.name().value_or(QString());
}

// The program and the challenge's reference to it go into one write, so that the challenge cannot
// point to a program that was not stored. The upload starts after the commit.
void ContentManager::attachDefaultProgram(const std::shared_ptr<ChallengeModel>& challenge, const ProgramModelPtr& program) {
    StoreWrites::inWrite(*store_, [&] {
        store_->addOrUpdate(program);
        challenge->setProgramIdentifier(program->identifier());
    });
    // Nobody waits: a program the service does not get waits for the next pass or the challenge sync.
    challenge->saveNewProgram(program);
}

// A program without an identifier compares unequal and so is no tutorial. The list code uses this
// to keep the tutorial out of the file downloads.
bool ContentManager::isTutorialProgram(const ProgramModel& program) const { return program.identifier() == tutorialProgramIdentifier; }

bool ContentManager::isFirstProgram(const ProgramModel& program) const { return program.identifier() == firstProgramIdentifier; }

}  // namespace kuldar
