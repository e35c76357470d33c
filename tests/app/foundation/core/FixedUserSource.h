#pragma once

#include "app/foundation/core/SignedInUserSource.h"

#include <memory>

namespace kuldar::test {

// A signed-in user (and class code, and record) of a test's choosing, for
// SignedInUserSource::install.
class FixedUser : public SignedInUserSource {
public:
    FixedUser(std::optional<QString> classCode, std::optional<SignedInUser> user, std::shared_ptr<const Profile> profile = nullptr)
        : classCode_(std::move(classCode)), user_(user), profile_(std::move(profile)) {}
    std::optional<QString> currentClassCode() const override { return classCode_; }
    std::optional<SignedInUser> currentUser() const override { return user_; }
    const Profile* currentProfile() const override { return profile_.get(); }

private:
    std::optional<QString> classCode_;
    std::optional<SignedInUser> user_;
    std::shared_ptr<const Profile> profile_;
};

}  // namespace kuldar::test
