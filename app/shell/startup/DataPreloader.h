#pragma once

#include <QFuture>

#include <functional>

namespace kuldar {

class PreloadServices;

// The start-up chain: the stores opened first (the rest waits for them), then the shared managers
// and the configuration, then, one link after the other, the cloud configuration, the automatic
// sign-in, the LED-matrix animations and the user's programs, and last the launch count and its
// report. It keeps no state between calls:
// the chain's own state lives in its continuations. Main thread only.
class DataPreloader {
public:
    // The first-run tutorial of the application.
    static constexpr int applicationTutorial = 1;

    using Completion = std::function<void(double secondsSinceStart)>;

    // Runs the chain; `completion` (may be empty) is called once, on the main queue, when the
    // last link has settled. No link stops the chain, whatever it gives or throws; only a user
    // who quits at the store check does (then nothing after it runs). `services`
    // must outlive the chain.
    static void preloadDataWithCompletion(PreloadServices& services, Completion completion);
    // The automatic sign-in when the stored credentials allow it, else a future already finished.
    static QFuture<void> autoLogin(PreloadServices& services);
};

}  // namespace kuldar
