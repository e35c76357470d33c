#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <cstdint>
#include <optional>

namespace kuldar {

// Who is signed in, as far as the sections and their colours go. Used like an enumeration
// (`NavSectionLoginType::ClassCode`, in switches too); the number is the case's position.
class NavSectionLoginType {
public:
    enum Value : std::uint8_t {
        Default = 0,    // nobody, or a user that is neither student nor instructor
        Teacher = 1,    // an instructor that is not a parent
        Parent = 2,     // an instructor flagged as parent
        Student = 3,    // a student account
        ClassCode = 4,  // a student signed in with a class code
    };

    constexpr NavSectionLoginType(Value value) : value_(value) {}  // NOLINT: used as the enumeration
    constexpr operator Value() const { return value_; }            // NOLINT

    // Read from the signed-in user (SignedInUserSource): a class code wins over any user; then
    // nobody is Default, a student Student, an instructor Parent or Teacher, anyone else Default.
    static NavSectionLoginType current();

    // The main bar's background.
    std::optional<TrovColor> menuBottomLeftBackgroundColor() const;
    // The highlight of every selected main-bar button.
    std::optional<TrovColor> mainNavHighlightColor() const;
    // The accent of the navigation bar.
    TrovColor studentAccentColor() const;

private:
    Value value_;
};

}  // namespace kuldar
