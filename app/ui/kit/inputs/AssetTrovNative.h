#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace kuldar {

// Exporting a media file to another format before it is uploaded: a picked video that is not
// MPEG-4 becomes an MPEG-4 file, encoded with whatever encoders the system has installed.
class AssetTrovNative {
public:
    using Completion = std::function<void(bool exported)>;

    // The presets and file types an export accepts.
    static inline const QString highestQualityPreset = QStringLiteral("HighestQuality");
    static inline const QString mpeg4FileType = QStringLiteral("mpeg4");

    // Converts the local media file `asset` into a file of `fileType` at the local `output`, on a
    // worker thread. The completion runs on the main queue, never before the call returns, with
    // true only when the whole file was written to `output`. It answers false, and leaves no file
    // of its own behind, for an unknown preset or file type, a missing or unreadable asset, an
    // output that already exists or cannot be written, or when no installed encoder will do.
    static void exportWithPreset(const QUrl& asset, const QString& preset, const QString& fileType, const QUrl& output,
                                 Completion completion);
    // The highest quality into MPEG-4.
    static void exportWithPreset(const QUrl& asset, const QUrl& output, Completion completion) {
        exportWithPreset(asset, highestQualityPreset, mpeg4FileType, output, std::move(completion));
    }
};

}  // namespace kuldar
