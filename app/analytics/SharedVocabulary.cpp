#include "app/analytics/SharedVocabulary.h"

#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"

namespace kuldar {

SharedVocabulary::SharedVocabulary(Loader loader) : loader_(std::move(loader)) {}

std::shared_ptr<const Analytics> SharedVocabulary::get() {
    // Held while loading, so that concurrent first readers wait for the one load.
    const std::lock_guard lock(mutex_);
    if (state_.settled) return state_.vocabulary;
    state_.settled = true;
    const std::optional<QVariantMap> dictionary = loader_();
    if (!dictionary) return nullptr;
    try {
        state_.vocabulary = std::make_shared<const Analytics>(Analytics::fromDictionary(*dictionary));
    } catch (const Error&) {
        // Analytics is never worth a message to the user: without words, nothing is reported.
    }
    return state_.vocabulary;
}

void SharedVocabulary::set(std::shared_ptr<const Analytics> vocabulary) {
    const std::lock_guard lock(mutex_);
    state_ = {true, std::move(vocabulary)};
}

SharedVocabulary::State SharedVocabulary::state() {
    const std::lock_guard lock(mutex_);
    return state_;
}

void SharedVocabulary::restore(State state) {
    const std::lock_guard lock(mutex_);
    state_ = std::move(state);
}

}  // namespace kuldar
