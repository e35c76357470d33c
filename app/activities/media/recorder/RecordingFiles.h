#pragma once

#include <QString>

namespace kuldar {

// Where the recorder writes its captures before they are saved to the photo library: a folder of
// the application's data (not the temporary folder, so that a capture whose save failed is still
// there later), one new file per capture, so that a second recording never overwrites a first
// one that is still being saved or uploaded.
class RecordingFiles {
public:
    // The installed folder, else "Recordings" in the application's data folder.
    static QString folder();
    // Empty puts the application's back (tests use a folder of their own).
    static void installFolder(const QString& folder);
    // A path no file has yet, ending in the suffix ("mov", "jpg"); the folder is made if needed.
    static QString newCapturePath(const QString& suffix);
    // A file name for the photo library that no file there has yet: "Kuldar Quev <date>.<suffix>",
    // else with " (2)", " (3)" ... before the suffix.
    static QString libraryPathFor(const QString& libraryFolder, const QString& suffix);
};

}  // namespace kuldar
