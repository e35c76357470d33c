#pragma once

#include <QString>
#include <QStringList>

namespace kuldar {

// The application's optional parts that bring large libraries with them (the web engine, PDF
// pages, ...) are built as modules: shared libraries loaded the first time they are needed, so
// that the dynamic loader does not map their libraries at start. A module exports one
// extern "C" entry (a factory) and talks to the application only through an interface header of
// abstract classes.
//
// Modules are looked for in `<folder of the executable>/modules`, then in the build tree's module
// folder (KQ_MODULE_DIR, compiled in), so that test executables in other folders find them too.
// A module is loaded at most once and never unloaded. Thread-safe.
class AppModules {
public:
    // An entry found, or why none was: no module file, a file that does not load, or a module
    // without the entry (one built from older sources).
    struct Entry {
        void* function = nullptr;
        QString error;
        explicit operator bool() const { return function != nullptr; }
    };

    // The entry `symbol` of module `name` (file lib<name>.so). A failure is logged once, on
    // category "kuldar.modules", and answered the same way at every later call.
    static Entry resolve(const QString& name, const char* symbol);

    // The entry cast to its function type, e.g. resolveAs<Factory*()>("kq_web_engine", "...").
    template <typename Function>
    static Function* resolveAs(const QString& name, const char* symbol, QString* error = nullptr) {
        const Entry entry = resolve(name, symbol);
        if (error) *error = entry.error;
        return reinterpret_cast<Function*>(entry.function);
    }

    // The folders looked in, in order.
    static QStringList searchPaths();
    // Tests look in these folders instead (none: the usual ones again). Modules already loaded
    // stay as they are.
    static void setSearchPathsForTesting(const QStringList& paths);
    // The file of module `name` in the first folder that has one; empty when none does.
    static QString locate(const QString& name);
};

}  // namespace kuldar
