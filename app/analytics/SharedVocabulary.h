#pragma once

#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kuldar {

class Analytics;

// Holds a vocabulary that is loaded at most once, on the first read from any thread; concurrent
// first readers wait for that one load. A loader that gives nothing, or a dictionary that does
// not map, leaves the vocabulary absent for good.
class SharedVocabulary {
public:
    using Loader = std::function<std::optional<QVariantMap>()>;

    explicit SharedVocabulary(Loader loader);

    // Whether a first read or a set has settled the vocabulary yet, and what it holds.
    struct State {
        bool settled = false;
        std::shared_ptr<const Analytics> vocabulary;
    };

    std::shared_ptr<const Analytics> get();
    // Replaces the vocabulary; the loader never runs afterwards.
    void set(std::shared_ptr<const Analytics> vocabulary);
    // What it holds, without loading; restore() puts it back, an unsettled state included (the
    // next read loads again). Tests leave the process's vocabulary as they found it with these.
    State state();
    void restore(State state);

private:
    Loader loader_;
    std::mutex mutex_;
    State state_;
};

}  // namespace kuldar
