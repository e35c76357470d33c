/*
 * Downloads program files, checks them and attaches them to their programs. run() picks the form;
 * both forms go through fetch(), which turns one program into a future of a checked Result, and
 * both end in parseResults() or fail(). Stored programs are found again by local identifier once
 * the bytes are there, because the records may have changed or gone during the download. Whichever
 * way it ends, the promise is settled first and complete() follows.
 */
#include "app/content/DownloadFileOperation.h"

#include "app/content/records/StoreWrites.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServiceClient.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

// The stored program's texts and identifiers win over what the downloaded file said.
void takeProgramsNames(ProgramFileModel& file, const ProgramModel& program) {
    file.setName(program.title());
    file.setProgramDescription(program.contentDescription());
    file.setIdentifier(program.identifier());
    file.setLocalId(program.localId());
}

// The error a fetch failed with (Qt counts a future that failed as cancelled too).
Error fetchFailure(QFuture<DownloadFileOperation::Result> future) {
    // Waiting on a future that failed rethrows its exception, while one that was merely cancelled
    // returns normally and so reaches the last line.
    try {
        future.waitForFinished();
    } catch (const Error& error) {
        return error;
    } catch (...) {
        return DownloadFileOperation::errorDownloadProgram();
    }
    return ContentOperation::cancelledError();
}

}  // namespace

DownloadFileOperation::DownloadFileOperation(ProgramModelPtr program)
    : DownloadFileOperation(std::move(program), ServerManager::sharedInstance()) {}

DownloadFileOperation::DownloadFileOperation(ProgramModelPtr program, ServerManager& server)
    : server_(server), program_(std::move(program)) {}

DownloadFileOperation::DownloadFileOperation(QStringList programIDs, QString programClass)
    : DownloadFileOperation(std::move(programIDs), std::move(programClass), ServerManager::sharedInstance()) {}

// Setting programIDs_ is what selects the identifier form, even when the list is empty; program_
// stays null in this form.
DownloadFileOperation::DownloadFileOperation(QStringList programIDs, QString programClass, ServerManager& server)
    : server_(server), programIDs_(std::move(programIDs)), programClass_(std::move(programClass)) {}

Error DownloadFileOperation::errorDownloadProgram() {
    return Error(errorDomain, -1, localized(QStringLiteral("This program could not be loaded. It must be a properly formatted .lab file.")));
}

// The catch covers only what is thrown while the fetches are being started; later failures reach
// fail() from the continuations.
void DownloadFileOperation::run() {
    try {
        if (programIDs_)
            runIdentifierForm();
        else
            runSingleForm();
    } catch (const Error& error) {
        fail(error);
    }
}

void DownloadFileOperation::runIdentifierForm() {
    programsToDownloadFiles_.clear();
    // With no default store nothing is looked up, and the operation ends like one whose
    // identifiers were all unknown.
    if (ObjectStore* store = ObjectStore::defaultStore())
        for (const QString& localId : std::as_const(*programIDs_))
            if (auto found = std::dynamic_pointer_cast<ProgramModel>(store->objectForPrimaryKey(programClass_.value_or(QString()), localId)))
                programsToDownloadFiles_.append(found);
    QList<QFuture<Result>> fetches = programFilesForPrograms(programsToDownloadFiles_);
    // Finding no program is no failure: the promise resolves with an empty list.
    if (fetches.isEmpty()) {
        parseResults({}, true);
        return;
    }
    // The continuation holds this pointer, so the operation lives until the last fetch has
    // settled.
    auto self = std::static_pointer_cast<DownloadFileOperation>(shared_from_this());
    // Every fetch settles first; then one program's failure is the operation's, while of several
    // only the programs whose file came are kept.
    QtFuture::whenAll(fetches.begin(), fetches.end()).then([self](const QList<QFuture<Result>>& done) {
        QList<Result> results;
        std::optional<Error> failure;
        for (const QFuture<Result>& fetched : done) {
            // A failed future also reports itself as cancelled, and calling result() on it would
            // throw, so this test comes first. Only the first failure is kept.
            if (fetched.isCanceled())
                failure = failure ? failure : fetchFailure(fetched);
            else
                results.append(fetched.result());
        }
        // The size counts the programs found, not the identifiers given. With three fetches of
        // which one fails, two results are stored and the promise resolves; if all three fail it
        // resolves with an empty list. With three identifiers of which one is in the store, the
        // size is 1 and its failure rejects the promise.
        if (failure && done.size() == 1)
            self->fail(*failure);
        else
            self->parseResults(results, true);
    });
}

void DownloadFileOperation::runSingleForm() {
    auto self = std::static_pointer_cast<DownloadFileOperation>(shared_from_this());
    // Decided before the download: a program deleted from the store meanwhile still takes the
    // stored path, where the lookup finds nothing and skips it.
    const bool stored = program_ && program_->store();
    Futures::whenSettled(fetch(program_), nullptr, [self, stored](QFuture<Result> fetched) {
        if (!fetched.isCanceled()) return self->parseResults({fetched.result()}, stored);
        self->fail(fetchFailure(fetched));
    });
}

QList<QFuture<DownloadFileOperation::Result>> DownloadFileOperation::programFilesForPrograms(const QList<ProgramModelPtr>& programs) {
    QList<QFuture<Result>> fetches;
    // A program without a usable address still gets an entry, a future that has already failed, so
    // futures and programs match by position.
    for (const ProgramModelPtr& program : programs) fetches.append(fetch(program));
    return fetches;
}

QFuture<DownloadFileOperation::Result> DownloadFileOperation::fetch(const ProgramModelPtr& program) {
    if (!program) return Futures::failed<Result>(errorDownloadProgram());
    // Read now, because the record may be deleted before the bytes arrive and storeFiles() needs
    // the identifier to look it up.
    const QString localId = program->localId().value_or(QString());
    const QString address = program->program().value_or(QString());
    // A program that never had a file on the service has nothing to ask for: an empty path
    // would name the service's root.
    if (address.trimmed().isEmpty()) return Futures::failed<Result>(errorDownloadProgram());
    return Futures::handle(
        server_.downloadFileFromPath(address), nullptr,
        [program, localId](const QByteArray& bytes) {
            ProgramFileModelPtr file = programFileFrom(bytes);
            if (!file) throw errorDownloadProgram();
            return Result{program, file, localId};
        },
        [](const Error& error) -> Result {
            // A status or content type the file client refuses: whatever came is no program file.
            if (error.domain() == ServiceClient::validationErrorDomain) throw errorDownloadProgram();
            // Other errors, such as a lost connection, pass through unchanged so that the caller
            // sees the real cause.
            throw error;
        });
}

ProgramFileModelPtr DownloadFileOperation::programFileFrom(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Valid JSON is not enough: a top-level array is refused as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return nullptr;
    ProgramFileModelPtr file;
    try {
        file = ProgramFileModel::fromJson(document.object());
    } catch (const Error&) {
        return nullptr;
    }
    // The name and identifier are required although takeProgramsNames() replaces them later; here
    // they serve to tell a program file from other JSON. An object with a name but no data, for
    // example, gives null, which fetch() turns into errorDownloadProgram().
    if (!file || !file->data() || !file->identifier() || !file->name()) return nullptr;
    return file;
}

// Storing happens before resolve(), so whoever waits on the promise finds the files already
// attached. An error thrown while storing rejects the promise instead.
void DownloadFileOperation::parseResults(const QList<Result>& results, bool isDatabaseFiles) {
    try {
        QList<ProgramModelPtr> programs;
        if (isDatabaseFiles) {
            programs = storeFiles(results);
        } else {
            for (const Result& result : results) {
                // A record deleted during the download must not be touched any more, so it is left
                // out of the answer.
                if (!result.program || result.program->isInvalidated()) continue;
                takeProgramsNames(*result.file, *result.program);
                result.program->setProgramFile(result.file);
                programs.append(result.program);
            }
        }
        resolve(programs);
    } catch (const Error& error) {
        reject(error);
    }
    complete();
}

// In one write transaction: each file takes its stored program's names and is stored and linked.
// A file whose program has gone from the store meanwhile is not kept: it would be a file of
// nobody's, keyed by whatever the download said.
QList<ProgramModelPtr> DownloadFileOperation::storeFiles(const QList<Result>& results) {
    QList<ProgramModelPtr> programs;
    // The single form writes to the store its program belongs to; the identifier form has no
    // program_ and uses the default store.
    ObjectStore* store = program_ && program_->store() ? program_->store() : ObjectStore::defaultStore();
    if (!store || results.isEmpty()) return programs;
    // The identifier form was told its class by name, the single form reads it from the program's
    // own schema; the lookup below needs it together with the local identifier.
    const QString className = programClass_ ? *programClass_ : program_->objectSchema().className;
    StoreWrites::inWrite(*store, [&] {
        for (const Result& result : results) {
            // A program that had no local identifier when its fetch began cannot be looked up.
            if (result.localId.isEmpty()) continue;
            auto program = std::dynamic_pointer_cast<ProgramModel>(store->objectForPrimaryKey(className, result.localId));
            if (!program) continue;
            takeProgramsNames(*result.file, *program);
            // The link is made to the record addOrUpdate() returns, not to the downloaded object.
            // The names are taken over before this, so the file is stored under its program's
            // identifiers.
            program->setProgramFile(std::dynamic_pointer_cast<ProgramFileModel>(store->addOrUpdate(result.file)));
            programs.append(program);
        }
    });
    return programs;
}

void DownloadFileOperation::fail(const Error& error) {
    reject(error);
    complete();
}

}  // namespace kuldar
