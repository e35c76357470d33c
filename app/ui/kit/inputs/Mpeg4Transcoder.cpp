/*
 * Passes the conversion to the media engine and reports failure when there is no engine.
 */
#include "app/ui/kit/inputs/Mpeg4Transcoder.h"

#include "app/platform/MediaModule.h"

namespace kuldar {

bool Mpeg4Transcoder::transcode(const QString& input, const QString& output) {
    MediaEngine* media = MediaModule::engine();
    return media && media->transcodeToMpeg4(input, output);
}

}  // namespace kuldar
