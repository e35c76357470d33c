#pragma once

#include "app/shell/startup/ProgramFileImport.h"

namespace kuldar {

// The programs library's importer until it is built: it keeps the last program file opened with
// the application (nothing imports it yet), and refuses anything that is not an existing local
// ".lab" file of at most BoundedFile::programFileLimit.
class LeastProgramImporter : public ProgramFileImport {
public:
    void setImportURL(const QUrl& url) override;
    bool hasProgramToImport() const override;
    const QUrl& importURL() const { return importURL_; }

private:
    QUrl importURL_;
};

}  // namespace kuldar
