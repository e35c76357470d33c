// Which addresses the Clever page takes for Clever's redirect, and what it reads from them.
#include "app/account/clever/CleverRedirect.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Scheme, host, port and path all have to match the configured address before any segment is read.
// For /oauth/authorize/t1/x/student the segments after it are t1, x and student: the first becomes
// the token, the last the type, and x is dropped.
TEST(CleverRedirectTest, OnlyAddressesUnderTheConfiguredOneSignInFirstSegmentTokenLastSegmentType) {
    const QUrl clever("https://clever.test/oauth/authorize");
    using Kind = CleverRedirect::Kind;
    struct Row {
        const char* address;
        Kind kind;
        const char* token;
        const char* type;
    };
    const Row rows[] = {
        {"https://clever.test/oauth/authorize/abc123/teacher", Kind::SignIn, "abc123", "teacher"},
        {"https://clever.test/oauth/authorize/abc123/student", Kind::SignIn, "abc123", "student"},
        {"https://clever.test/oauth/authorize/t1/x/student", Kind::SignIn, "t1", "student"},
        {"https://clever.test/oauth/authorize/abc123/teacher?x=1#y", Kind::SignIn, "abc123", "teacher"},
        {"https://CLEVER.test:443/oauth/authorize/abc123/teacher", Kind::SignIn, "abc123", "teacher"},
        {"https://clever.test/oauth/authorize/abc123", Kind::Incomplete, "", ""},
        {"https://clever.test/oauth/authorize/", Kind::Incomplete, "", ""},
        {"https://clever.test/oauth/authorize", Kind::Other, "", ""},
        {"https://clever.test/oauth/authorize?next=/a/b", Kind::Other, "", ""},
        {"https://clever.test/oauth/authorizeX/abc/teacher", Kind::Other, "", ""},
        {"https://evil.example/?x=https://clever.test/oauth/authorize/t/teacher", Kind::Other, "", ""},
        {"https://evil.example/https://clever.test/oauth/authorize/t/teacher", Kind::Other, "", ""},
        {"http://clever.test/oauth/authorize/abc123/teacher", Kind::Other, "", ""},
        {"https://clever.test:8443/oauth/authorize/abc123/teacher", Kind::Other, "", ""},
        {"https://clever.test.evil.example/oauth/authorize/abc123/teacher", Kind::Other, "", ""},
        {"https://family.clever.test/signin", Kind::FamilyAccount, "", ""},
        {"https://www.family.clever.test/", Kind::FamilyAccount, "", ""},
        {"https://notfamily.clever.test/", Kind::Other, "", ""},
    };
    for (const Row& row : rows) {
        const CleverRedirect redirect = CleverRedirect::classify(QUrl(row.address), clever, "family.clever.test");
        // EXPECT lets the remaining rows run after a mismatch, and the printed address tells which
        // row failed.
        EXPECT_EQ(redirect.kind, row.kind) << row.address;
        EXPECT_EQ(redirect.token, row.token) << row.address;
        EXPECT_EQ(redirect.type, row.type) << row.address;
    }
    EXPECT_EQ(CleverRedirect::classify(QUrl("https://family.clever.test/"), clever, "").kind, Kind::Other);
    // A default-constructed configured address has no redirects: even a path of three segments is
    // Other.
    EXPECT_EQ(CleverRedirect::classify(QUrl("https://clever.test/a/b/c"), QUrl(), "").kind, Kind::Other);
}

}  // namespace
}  // namespace kuldar::test
