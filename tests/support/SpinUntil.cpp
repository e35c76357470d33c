#include "tests/support/SpinUntil.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace kuldar::test {

void spinUntil(const std::function<bool()>& done) {
    if (done()) return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] { if (done()) loop.quit(); });
    poll.start(0);
    // Only a guard against a hang: a large page in the web engine takes many seconds on a loaded
    // machine, and a guard that short fails a sound test.
    QTimer::singleShot(std::chrono::seconds(90), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kuldar::test
