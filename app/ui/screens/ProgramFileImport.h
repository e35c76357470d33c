#pragma once

#include <QUrl>

namespace kuldar {

// What the application delegate asks of the programs library's importer: it records a program
// file opened with the application, and says whether one waits to be imported. The programs
// library's ProgramImporter is the one the application installs.
class ProgramFileImport {
public:
    virtual ~ProgramFileImport() = default;
    virtual void setImportURL(const QUrl& url) = 0;
    virtual bool hasProgramToImport() const = 0;

    // Whether `url` can be a program file at all: a local file named "*.lab". Only these reach
    // the importer (deep links and sign-in callbacks never do), and the importer checks again.
    static bool isProgramFileUrl(const QUrl& url);
};

}  // namespace kuldar
