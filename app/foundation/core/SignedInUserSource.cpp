/*
 * Keeps one process-wide pointer to the source that tells who is signed in, with a source that
 * answers nobody while the pointer is null.
 */
#include "app/foundation/core/SignedInUserSource.h"

namespace kuldar {

namespace {

class NobodySignedIn final : public SignedInUserSource {
public:
    std::optional<QString> currentClassCode() const override { return std::nullopt; }
    std::optional<SignedInUser> currentUser() const override { return std::nullopt; }
};

const SignedInUserSource* installedSource = nullptr;

}  // namespace

const SignedInUserSource& SignedInUserSource::shared() {
    static const NobodySignedIn nobody;
    // Chosen on each call, so a reference taken before install() still names the earlier source.
    return installedSource ? *installedSource : nobody;
}

void SignedInUserSource::install(const SignedInUserSource* source) { installedSource = source; }

}  // namespace kuldar
