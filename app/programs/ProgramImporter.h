#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/ui/screens/ProgramFileImport.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace kuldar {

class ContentManager;

// Program files opened with the application become new programs. The application delegate
// records the last file opened (importURL, a local file only); the next look at the Inbox, a
// folder of the application's data folder, copies it in under its own name, and the programs
// list then imports every entry of the Inbox, whatever its extension, removing each entry either
// way. A file is always a new program of this device (a new UUID identifier), so opening the same
// file twice gives two programs.
//
// Main thread.
class ProgramImporter : public ProgramFileImport {
public:
    using Success = std::function<void(const ProgramModelPtr& lastProgram)>;
    using Failure = std::function<void()>;
    // A file that could not become a program, by its own name, and why, in the user's words.
    struct Refusal {
        QString fileName;
        QString reason;
        bool operator==(const Refusal&) const = default;
    };

    // The application's one importer, over "Inbox" in the data folder; made on first use.
    static ProgramImporter& sharedInstance();
    explicit ProgramImporter(QString inboxFolder);

    // A file too large to be a program is refused at once (see refusals()).
    void setImportURL(const QUrl& url) override;
    // Whether the Inbox has an entry once a waiting opened file has been copied in, or a refused
    // file waits to be told.
    bool hasProgramToImport() const override;
    const QUrl& importURL() const { return importURL_; }
    const QString& inboxFolder() const { return inboxFolder_; }

    // The Inbox entries' full paths, after copying a waiting opened file in; a file that cannot
    // be copied (one of that name waits already) stays recorded for the next call.
    QStringList contentsOfInbox() const;
    // The opened file's local path; empty for anything but a local file.
    QString macOSFilePath() const;
    // A new, unsaved program from the first Inbox entry, which goes either way; none when the
    // Inbox is empty or the entry is no program file.
    ProgramModelPtr importedProgram() const;
    // The program of a ".lab" file: it must be a JSON object with "data" and "identifier" ("" counts);
    // robots of identifier 0 or less are dropped; a new UUID identifier. `removeAfterwards` removes
    // the file, read or not. None, with why in `whyNot`, when the file is too large, cannot be
    // read, is no JSON (damaged or cut short) or holds no program.
    static ProgramModelPtr programFromLabFile(const QString& path, bool removeAfterwards, QString* whyNot = nullptr);
    static void deleteFile(const QString& path, bool remove);

    // The import run: "programImported" reported once, then one pass over the Inbox, each program
    // handed to the content manager (a unique title, status 1, the pending-upload pass). Success
    // with the last program when every entry gave one, else failure. Entries that fail are removed
    // and counted; the others still import. One pass, so an entry that cannot be removed waits for
    // the next run instead of keeping this one going.
    void importPrograms(ContentManager& content, const Success& success, const Failure& failure = nullptr);
    // The files refused since the last call, in the order they came, to be told to the user.
    QList<Refusal> takeRefusals();

private:
    void copyIntoInbox(const QString& opened) const;
    void refuse(const QString& fileName, const QString& reason) const;

    QString inboxFolder_;
    // Added to by a look at the Inbox, which may copy a refused file.
    mutable QList<Refusal> refusals_;
    // Cleared by the copy into the Inbox, which a const look at it may make.
    mutable QUrl importURL_;
};

}  // namespace kuldar
