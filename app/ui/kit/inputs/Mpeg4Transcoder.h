#pragma once

#include <QString>

namespace kuldar {

// Converts a media file into an MPEG-4 file (H.264 video, AAC or MP3 sound) with the media
// module's converter (GStreamer). Blocks until the file is written or the conversion fails; run
// it off the main thread.
class Mpeg4Transcoder {
public:
    // True when `output` (which is overwritten) was written whole; false without the media module.
    static bool transcode(const QString& input, const QString& output);
};

}  // namespace kuldar
