#pragma once

#include <QtGlobal>

namespace kuldar::test {

// QtWebEngine in tests: without the sandbox (suites may run as root, where the engine's sandbox
// cannot start) and without the GPU (there is none offscreen). Call before the first web page.
inline void useWebEngineOffscreen() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}

}  // namespace kuldar::test
