/*
 * Chooses which camera the recorder gets, an installed factory's or the media module's, and builds
 * the error for having none.
 */
#include "app/activities/media/recorder/RecorderCamera.h"

#include "app/activities/media/recorder/QtRecorderCamera.h"
#include "app/platform/StringTable.h"

namespace kuldar {

namespace {
RecorderCamera::Factory& installed() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static RecorderCamera::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<RecorderCamera> RecorderCamera::make() {
    if (installed()) return installed()();
    return std::make_unique<QtRecorderCamera>();
}

void RecorderCamera::installFactory(Factory factory) { installed() = std::move(factory); }

Error RecorderCamera::noCameraError() {
    return Error(QStringLiteral("RecorderCamera"), -11814, localized(QStringLiteral("No camera was found on this computer.")));
}

}  // namespace kuldar
