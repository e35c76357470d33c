#pragma once

#include "app/platform/SpeechEngine.h"

#include <QString>

namespace kuldar {

// The speech engine of the process, its module (kq_speech) loaded at the first call. Without the
// module there is none, and error() says why (logged once by AppModules): nothing speaks and no
// voice is listed. Main thread only.
class SpeechModule {
public:
    static SpeechEngine* engine();
    static QString error();
};

}  // namespace kuldar
