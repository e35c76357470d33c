/*
 * Works out the login type from the shared user source each time it is asked, and picks bar
 * colours by it. The three colour methods set only ClassCode apart; the other types share one
 * colour in each.
 */
#include "app/ui/kit/bars/NavSectionLoginType.h"

#include "app/foundation/core/SignedInUserSource.h"

namespace kuldar {

NavSectionLoginType NavSectionLoginType::current() {
    const SignedInUserSource& source = SignedInUserSource::shared();
    const std::optional<SignedInUser> user = source.currentUser();
    // The role decides: a class code left on the device never turns a teacher or a parent into
    // a class's learner.
    const std::optional<QString> classCode = source.currentClassCode();
    // An empty code counts as no code, and a code with nobody signed in still gives ClassCode.
    if (classCode && !classCode->isEmpty() && (!user || user->isStudent)) return ClassCode;
    if (!user) return Default;
    // Student is tested before instructor, so a user flagged as both is a Student.
    if (user->isStudent) return Student;
    if (user->isInstructor) return user->isParent ? Parent : Teacher;
    return Default;
}

std::optional<TrovColor> NavSectionLoginType::menuBottomLeftBackgroundColor() const {
    return value_ == ClassCode ? TrovColor::studentMenuBottomLeftBackgroundColor() : TrovColor::menuBottomLeftBackgroundColor();
}

std::optional<TrovColor> NavSectionLoginType::mainNavHighlightColor() const {
    if (value_ == ClassCode) return TrovColor::quevRuroRivadMainNavHighlight();
    return TrovColor::bottomLeftNavBarButtonSelectedColor();
}

TrovColor NavSectionLoginType::studentAccentColor() const {
    return value_ == ClassCode ? TrovColor::quevStudentPurple() : TrovColor::quevStudentLightBlue();
}

}  // namespace kuldar
