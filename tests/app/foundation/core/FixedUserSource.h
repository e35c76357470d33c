#pragma once

#include "app/foundation/core/SignedInUserSource.h"

namespace kuldar::test {

// A signed-in user (and class code) of a test's choosing, for SignedInUserSource::install.
class FixedUser : public SignedInUserSource {
public:
    FixedUser(std::optional<QString> classCode, std::optional<SignedInUser> user)
        : classCode_(std::move(classCode)), user_(user) {}
    std::optional<QString> currentClassCode() const override { return classCode_; }
    std::optional<SignedInUser> currentUser() const override { return user_; }

private:
    std::optional<QString> classCode_;
    std::optional<SignedInUser> user_;
};

}  // namespace kuldar::test
