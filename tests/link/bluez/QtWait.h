#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace kuldar::test {

// Runs the event loop until `done` holds, re-checked whenever `poke` is called (hand it to
// whatever reports), or until `limitMs` has passed. Returns whether `done` holds.
inline bool waitUntil(const std::function<bool()>& done, std::function<void()>& poke, int limitMs = 10000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poke = [&] {
        if (done()) loop.quit();
    };
    limit.start(limitMs);
    loop.exec();
    poke = nullptr;
    return done();
}

}  // namespace kuldar::test
