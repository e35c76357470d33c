#include "app/analytics/SharedVocabulary.h"

#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"

namespace kuldar {

SharedVocabulary::SharedVocabulary(Loader loader) : loader_(std::move(loader)) {}

void SharedVocabulary::loadOnce() {
    std::call_once(loaded_, [this] {
        const std::optional<QVariantMap> dictionary = loader_();
        if (!dictionary) return;
        try {
            auto vocabulary = std::make_shared<const Analytics>(Analytics::fromDictionary(*dictionary));
            const std::lock_guard lock(mutex_);
            vocabulary_ = std::move(vocabulary);
        } catch (const Error&) {
            // Analytics is never worth a message to the user: without words, nothing is reported.
        }
    });
}

std::shared_ptr<const Analytics> SharedVocabulary::get() {
    loadOnce();
    const std::lock_guard lock(mutex_);
    return vocabulary_;
}

void SharedVocabulary::set(std::shared_ptr<const Analytics> vocabulary) {
    std::call_once(loaded_, [] {});
    const std::lock_guard lock(mutex_);
    vocabulary_ = std::move(vocabulary);
}

}  // namespace kuldar
