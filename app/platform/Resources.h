#pragma once

#include "app/platform/StringTable.h"

#include <QString>

namespace kuldar {

// The folder of files the application loads at run time: "resources" beside the binary, or the
// folder named by the environment variable KQ_RESOURCES (tests and development runs).
class Resources {
public:
    static inline const char* const environmentVariable = "KQ_RESOURCES";
    static inline const QString stringTableName = QStringLiteral("Localizable.json");

    static QString defaultRoot();

    // Makes `root` the resources folder and loads its string table. Throws Error (domain
    // "Resources", code 1) when the folder does not exist. The string table is optional; a
    // malformed one does not stop the application: it is reported with qWarning and the table
    // stays empty.
    static void use(const QString& root);

    static QString root();
    // The full path of a file of the resources folder.
    static QString path(const QString& relativePath);
    static const StringTable& strings();
    // Tests give the table directly.
    static void setStrings(StringTable table);
};

}  // namespace kuldar
