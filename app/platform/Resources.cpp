/*
 * Holds the process-wide resources folder and string table, both replaced by use(), which start-up
 * must call before paths or texts are asked for. Until then the root is empty and so is the table.
 */
#include "app/platform/Resources.h"

#include "app/platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kuldar {

namespace {
// A local static is built on first use, so it is ready even for code that runs during static
// initialisation.
QString& currentRoot() {
    static QString root;
    return root;
}
StringTable& currentStrings() {
    static StringTable table;
    return table;
}
}  // namespace

QString Resources::defaultRoot() {
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable);
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

void Resources::use(const QString& root) {
    if (!QFileInfo(root).isDir())
        throw Error(QStringLiteral("Resources"), 1,
                    QStringLiteral("The application's resources folder was not found at %1. Reinstall the "
                                   "application, or name the folder in the environment variable %2.")
                        .arg(QDir::toNativeSeparators(root), QString::fromLatin1(environmentVariable)));
    // Made absolute, so that a later change of the working directory does not move the root.
    currentRoot() = QDir(root).absolutePath();
    // Emptied first, so that texts of an earlier root do not survive when the new one has no table
    // or a malformed one.
    currentStrings() = StringTable();
    const QString tablePath = path(stringTableName);
    // The application's tables come with its resource bundle, which installs them with
    // setStrings(); a table here is optional.
    if (!QFileInfo::exists(tablePath)) return;
    try {
        currentStrings() = StringTable::fromFile(tablePath);
    } catch (const Error& error) {
        qWarning("%s; texts are shown in English.", qPrintable(error.message()));
    }
}

QString Resources::root() { return currentRoot(); }

QString Resources::path(const QString& relativePath) { return currentRoot() + QLatin1Char('/') + relativePath; }

const StringTable& Resources::strings() { return currentStrings(); }

void Resources::setStrings(StringTable table) { currentStrings() = std::move(table); }

}  // namespace kuldar
