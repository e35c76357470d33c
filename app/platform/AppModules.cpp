/*
 * Finds module files, loads them and looks up their entries, remembering each answer for the life
 * of the process. resolve() first consults the stored entries, then the stored modules, and only
 * then goes through load(), locate() and searchPaths() to the disk. Failures are stored just like
 * successes. The registry's one mutex guards all of this state and stays locked while a module
 * loads.
 */
#include "app/platform/AppModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>

#include <map>
#include <memory>
#include <utility>

namespace kuldar {

Q_LOGGING_CATEGORY(modulesLog, "kuldar.modules")

namespace {

QString fileName(const QString& name) { return QStringLiteral("lib%1.so").arg(name); }

// Holds either a loaded library or, with library null, the text saying why there is none.
struct Loaded {
    std::unique_ptr<QLibrary> library;
    QString error;
};

// Everything loaded so far, and every entry asked for, with its answer.
struct Registry {
    // Recursive: loading a module looks up the search paths under the same lock.
    QRecursiveMutex mutex;
    QStringList testPaths;
    std::map<QString, Loaded> modules;
    // Keyed by module name and symbol; the QByteArray copies the symbol, so the caller's pointer
    // need not outlive the call.
    std::map<std::pair<QString, QByteArray>, AppModules::Entry> entries;
};

Registry& registry() {
    static Registry made;
    return made;
}

Loaded load(const QString& name) {
    const QString path = AppModules::locate(name);
    if (path.isEmpty())
        return {nullptr, QStringLiteral("The module %1 is missing (looked in %2).")
                             .arg(fileName(name), AppModules::searchPaths().join(QStringLiteral(", ")))};
    auto library = std::make_unique<QLibrary>(path);
    // Every symbol is bound now: a module that does not fit the libraries present fails here,
    // with the loader's message, instead of ending the application at its first call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
        return {nullptr, QStringLiteral("The module %1 could not be loaded: %2").arg(path, library->errorString())};
    return {std::move(library), QString()};
}

}  // namespace

QStringList AppModules::searchPaths() {
    {
        Registry& all = registry();
        QMutexLocker lock(&all.mutex);
        if (!all.testPaths.isEmpty()) return all.testPaths;
    }
    QStringList paths;
    // The executable's folder is known only once a QCoreApplication exists; before that only the
    // built-in folder is listed.
    if (QCoreApplication::instance()) paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules"));
    const QString built = QStringLiteral(KQ_MODULE_DIR);
    if (!paths.contains(built)) paths << built;
    return paths;
}

void AppModules::setSearchPathsForTesting(const QStringList& paths) {
    Registry& all = registry();
    QMutexLocker lock(&all.mutex);
    all.testPaths = paths;
}

QString AppModules::locate(const QString& name) {
    for (const QString& folder : searchPaths()) {
        const QFileInfo file(QDir(folder).filePath(fileName(name)));
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}

AppModules::Entry AppModules::resolve(const QString& name, const char* symbol) {
    Registry& all = registry();
    QMutexLocker lock(&all.mutex);
    const auto key = std::make_pair(name, QByteArray(symbol));
    if (const auto known = all.entries.find(key); known != all.entries.end()) return known->second;

    auto module = all.modules.find(name);
    // A failed load is stored too, so a module that was missing once is not looked for again, even
    // after the search paths change.
    if (module == all.modules.end()) module = all.modules.emplace(name, load(name)).first;
    Entry entry;
    // A module that did not load passes its stored error to each symbol asked of it.
    if (!module->second.library) {
        entry.error = module->second.error;
    } else if (!(entry.function = reinterpret_cast<void*>(module->second.library->resolve(symbol)))) {
        entry.error = QStringLiteral("The module %1 has no entry %2; it was built from other sources than the application.")
                          .arg(module->second.library->fileName(), QString::fromLatin1(symbol));
    }
    // Reached only when the pair was not yet stored, which keeps a repeated failure from being
    // logged again.
    if (!entry) qCWarning(modulesLog).noquote() << entry.error;
    all.entries.emplace(key, entry);
    return entry;
}

}  // namespace kuldar
