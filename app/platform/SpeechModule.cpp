/*
 * Resolves the speech module's entry on first use and keeps either the engine it returns or the
 * error text.
 */
#include "app/platform/SpeechModule.h"

#include "app/platform/AppModules.h"

namespace kuldar {

namespace {

struct Loaded {
    SpeechEngine* engine = nullptr;
    QString error;
};

const Loaded& loaded() {
    // The static is filled once, so a failed load is remembered as well and not tried again.
    static const Loaded made = [] {
        QString error;
        auto* entry = AppModules::resolveAs<SpeechEngineEntry>(QString::fromLatin1(kSpeechEngineModule), kSpeechEngineEntry, &error);
        return entry ? Loaded{entry(), QString()} : Loaded{nullptr, error};
    }();
    return made;
}

}  // namespace

SpeechEngine* SpeechModule::engine() { return loaded().engine; }

QString SpeechModule::error() { return loaded().error; }

}  // namespace kuldar
