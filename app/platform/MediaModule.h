#pragma once

#include "app/platform/MediaEngine.h"

#include <QString>

namespace kuldar {

// The media engine of the process, its module (kq_media) loaded at the first call. Without the
// module there is none, and error() says why (logged once by AppModules): players then fail,
// cameras are absent, videos are not converted. Thread-safe (what the engine makes is not).
class MediaModule {
public:
    static MediaEngine* engine();
    static QString error();
};

}  // namespace kuldar
