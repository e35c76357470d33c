/*
 * Picks the reader that measures videos: the one installed, else a QtVideoDurationReader.
 */
#include "app/programs/editing/VideoDurationReading.h"

#include "app/programs/editing/QtVideoDuration.h"

namespace kuldar {

namespace {
VideoDurationReading*& installedReader() {
    static VideoDurationReading* reader = nullptr;
    return reader;
}
}  // namespace

VideoDurationReading& VideoDurationReading::shared() {
    static QtVideoDurationReader player;
    VideoDurationReading* installed = installedReader();
    return installed ? *installed : player;
}

// Null brings the default back. The reader is not owned, so it must outlive its use.
void VideoDurationReading::install(VideoDurationReading* reader) { installedReader() = reader; }

}  // namespace kuldar
