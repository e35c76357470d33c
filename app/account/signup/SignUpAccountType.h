#pragma once

namespace kuldar {

// The kind of account a sign-up creates, and the path it came by; it selects the form and the
// request. 4 to 7 come from the account-type screen, 0 to 3 from the age gate, 8 from a sign-in
// whose OAuth account still needs the terms accepted.
enum SignUpAccountType : unsigned {
    SignUpAccountTypeLearnerUnder13 = 0,
    SignUpAccountTypeLearnerUnder13OAuth = 1,
    SignUpAccountTypeLearner = 2,
    SignUpAccountTypeLearnerOAuth = 3,
    SignUpAccountTypeParent = 4,
    SignUpAccountTypeParentOAuth = 5,
    SignUpAccountTypeEducator = 6,
    SignUpAccountTypeEducatorOAuth = 7,
    SignUpAccountTypeAcceptTerms = 8,
};

}  // namespace kuldar
