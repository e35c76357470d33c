#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/ProgramModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kuldar {

class ServerManager;

// Fetches the program files of programs the service listed (each program carries only the
// address of its file), checks that each is a program file, and attaches it: stored and linked
// for stored programs, set on the program for one that is not stored. The caller starts it
// directly and takes its promise: the programs that now have their file.
//
// Two forms: the identifier form takes the local identifiers of stored programs of one record
// class (those not in the store are skipped before anything is fetched) and drops the programs
// whose file fails, unless there is only one; the single form takes one program and fails with
// its file. A file that is not a program file fails with errorDownloadProgram(); network
// failures come as the service client gives them.
//
// Main thread: the fetches complete there, and the store is written there.
class DownloadFileOperation : public ContentOperationOf<QList<ProgramModelPtr>> {
public:
    static inline const QString errorDomain = QStringLiteral("DownloadFileOperation");

    // One fetched file: the program it was fetched for, the file, and that program's local
    // identifier when the fetch was scheduled (empty when it had none).
    struct Result {
        ProgramModelPtr program;
        ProgramFileModelPtr file;
        QString localId;
    };

    // The single form.
    explicit DownloadFileOperation(ProgramModelPtr program);
    DownloadFileOperation(ProgramModelPtr program, ServerManager& server);
    // The identifier form: local identifiers of stored programs of the class named
    // ("ProgramModel", "SampleProgramModel").
    DownloadFileOperation(QStringList programIDs, QString programClass);
    DownloadFileOperation(QStringList programIDs, QString programClass, ServerManager& server);

    // Domain "DownloadFileOperation", code -1: "This program could not be loaded. It must be a
    // properly formatted .lab file."
    static Error errorDownloadProgram();

    const ProgramModelPtr& program() const { return program_; }
    const std::optional<QStringList>& programIDs() const { return programIDs_; }
    const std::optional<QString>& programClass() const { return programClass_; }
    // The stored programs found for programIDs, once started.
    const QList<ProgramModelPtr>& programsToDownloadFiles() const { return programsToDownloadFiles_; }

    // One fetch per program, in order.
    QList<QFuture<Result>> programFilesForPrograms(const QList<ProgramModelPtr>& programs);
    // Attaches the files (stored, or on the programs when `isDatabaseFiles` is NO), settles the
    // promise with the programs that got their file and completes.
    void parseResults(const QList<Result>& results, bool isDatabaseFiles);

protected:
    void run() override;

private:
    void runIdentifierForm();
    void runSingleForm();
    QFuture<Result> fetch(const ProgramModelPtr& program);
    static ProgramFileModelPtr programFileFrom(const QByteArray& bytes);
    QList<ProgramModelPtr> storeFiles(const QList<Result>& results);
    void fail(const Error& error);

    ServerManager& server_;
    ProgramModelPtr program_;
    std::optional<QStringList> programIDs_;
    std::optional<QString> programClass_;
    QList<ProgramModelPtr> programsToDownloadFiles_;
};

}  // namespace kuldar
