#pragma once

#include <functional>

class QApplication;

namespace kuldar {

// Runs the whole application in `app`: parses its command line, installs the main queue, shows
// the window and runs the event loop until the user quits. `started`, when given, runs on the
// main queue once the window is shown (tests use it to quit at once). Returns the exit code.
int runApplication(QApplication& app, const std::function<void()>& started = {});

}  // namespace kuldar
