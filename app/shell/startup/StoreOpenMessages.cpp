/*
 * Builds the start-up's store messages from an outcome. The messages for a store that failed put a
 * sentence on the consequence first and let reason() add the cause and the remedy, so both stores
 * share the same explanations. Values go in after localized() has been called, which keeps the
 * text handed to it the same whatever the path.
 */
#include "app/shell/startup/StoreOpenMessages.h"

#include "app/platform/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace kuldar {

namespace {

// The folder that holds the store's file, in the platform's separators: "/data/kq/a.db" gives
// "/data/kq", which on Windows is shown with backslashes.
QString folderOf(const StoreOpenOutcome& outcome) { return QDir::toNativeSeparators(QFileInfo(outcome.path).absolutePath()); }

// Why a store cannot be opened and what the user can do about it.
QString reason(const StoreOpenOutcome& outcome) {
    // An outcome without a failure code is treated as CannotOpen, which has no case of its own and
    // so gets the general text at the end, as does any other code not listed.
    switch (outcome.failure.value_or(StoreErrorCode::CannotOpen)) {
    case StoreErrorCode::ReadOnly:
        return localized(QStringLiteral("The folder %1 cannot be written (the disk may be read-only). Make it writable, then try again."))
            .arg(folderOf(outcome));
    case StoreErrorCode::DiskFull:
        return localized(QStringLiteral("The disk holding %1 is full. Make room on it, then try again.")).arg(folderOf(outcome));
    // Permission is reported for the file itself, while the read-only and full-disk texts name its
    // folder.
    case StoreErrorCode::NoPermission:
        return localized(QStringLiteral("Your account may not read or write %1. Ask for access to it, then try again."))
            .arg(QDir::toNativeSeparators(outcome.path));
    case StoreErrorCode::NewerSchema:
        return localized(QStringLiteral("It was saved by a newer version of Kuldar Quev, and this version cannot read it. Install the newer version to use it; the file is left as it is."));
    case StoreErrorCode::Corrupt:
        return localized(QStringLiteral("The file %1 is damaged, and it could not be set aside.")).arg(QDir::toNativeSeparators(outcome.path));
    default:
        return localized(QStringLiteral("The file %1 cannot be opened. Try again, or quit and look at it."))
            .arg(QDir::toNativeSeparators(outcome.path));
    }
}

}  // namespace

QString StoreOpenMessages::busy() {
    return localized(QStringLiteral("Kuldar Quev's data is in use by another program. Close that program, then try again."));
}

QString StoreOpenMessages::waiting() { return localized(QStringLiteral("Waiting for Kuldar Quev's data…")); }

QString StoreOpenMessages::contentFailure(const StoreOpenOutcome& outcome) {
    // reason() has already filled in its own path, and this single arg() does not scan the
    // inserted text again, so a "%1" within a path stays as it is.
    return localized(QStringLiteral("Kuldar Quev cannot open your programs. %1")).arg(reason(outcome));
}

QString StoreOpenMessages::sensorFailure(const StoreOpenOutcome& outcome) {
    return localized(QStringLiteral("Sensor data will not be recorded in this session. %1")).arg(reason(outcome));
}

// Uses movedAsideTo, the place of the damaged file, and not path; the caller makes sure it is not
// empty.
QString StoreOpenMessages::keptAside(const StoreOpenOutcome& outcome) {
    return localized(QStringLiteral("Some of Kuldar Quev's data was damaged and could not be opened. It was kept as %1, and "
                                    "new data was started."))
        .arg(QDir::toNativeSeparators(outcome.movedAsideTo));
}

}  // namespace kuldar
