/*
 * Resolves the media engine's entry function once and keeps either the engine or the reason there
 * is none for both accessors.
 */
#include "app/platform/MediaModule.h"

#include "app/platform/AppModules.h"

namespace kuldar {

namespace {

struct Loaded {
    MediaEngine* engine = nullptr;
    QString error;
};

const Loaded& loaded() {
    // A failed load is kept as well: later calls return the same error without trying again.
    static const Loaded made = [] {
        QString error;
        auto* entry = AppModules::resolveAs<MediaEngineEntry>(QString::fromLatin1(kMediaEngineModule), kMediaEngineEntry, &error);
        return entry ? Loaded{entry(), QString()} : Loaded{nullptr, error};
    }();
    return made;
}

}  // namespace

MediaEngine* MediaModule::engine() { return loaded().engine; }

QString MediaModule::error() { return loaded().error; }

}  // namespace kuldar
