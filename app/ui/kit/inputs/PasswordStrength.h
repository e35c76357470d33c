#pragma once

namespace kuldar {

// How strong a typed password is, weakest first. The sign-up form colours its strength bar by it.
enum class PasswordStrength { tooShort, weak, ok, good };

}  // namespace kuldar
