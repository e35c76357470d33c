#pragma once

#include <QString>

namespace kuldar {

// Converts a media file into an MPEG-4 file with GStreamer: the file is decoded, and its video and
// sound are encoded with the installed encoders of H.264 video and AAC or MP3 sound (the best
// ranked of each). Blocks until the file is written or the conversion fails; run it off the main
// thread.
class GstMpeg4Transcoder {
public:
    // True when `output` (which is overwritten) was written whole.
    static bool transcode(const QString& input, const QString& output);

    // A conversion that has not ended after this long is given up.
    static constexpr int timeLimitSeconds = 600;
};

}  // namespace kuldar
