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
    QTimer::singleShot(std::chrono::seconds(20), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kuldar::test
