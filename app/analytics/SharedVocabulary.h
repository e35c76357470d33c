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

    std::shared_ptr<const Analytics> get();
    // Replaces the vocabulary; the loader never runs afterwards.
    void set(std::shared_ptr<const Analytics> vocabulary);

private:
    void loadOnce();

    Loader loader_;
    std::once_flag loaded_;
    std::mutex mutex_;
    std::shared_ptr<const Analytics> vocabulary_;
};

}  // namespace kuldar
