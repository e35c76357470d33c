/*
 * Throws exceptions, turns what is caught into Error values and checks the domain, the code and
 * the user-info entries that come out. The conversions go through one helper that catches by
 * std::exception reference, so the app's own Exception and plain standard exceptions take the same
 * path. The last test leaves exceptions aside and checks which raw numbers map to the enum's code.
 */
#include "app/ui/kit/inputs/Exception.h"
#include "app/ui/kit/inputs/ExceptionTrovNative.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kuldar {
namespace {

// Compared as a whole set, so a key added to or dropped from the error's user info fails the first
// test.
const QStringList fiveKeys{ExceptionTrovNative::nameKey, ExceptionTrovNative::reasonKey, ExceptionTrovNative::returnAddressesKey,
                           ExceptionTrovNative::symbolsKey, ExceptionTrovNative::userInfoKey};

// The body must throw something derived from std::exception. If it returns normally, a failure is
// recorded and a default Error goes back, so the caller's expectations still run and fail on their
// own.
Error caught(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& exception) {
        // Converted inside the handler, while the exception still lives; catching by reference
        // keeps its dynamic type, which the name entry depends on.
        return ExceptionTrovNative::errorWithFunctionNameCode(exception, FunctionNameCode::exceptionError);
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

TEST(ExceptionError, WithoutReasonOrDetails) {
    const Error error = caught([] { throw Exception(QStringLiteral("NSRangeException")); });
    EXPECT_EQ(error.domain(), QStringLiteral("com.kuldar.custom.exception.error"));
    EXPECT_EQ(error.code(), 2221);
    QStringList keys = error.userInfo().keys();
    keys.sort();
    QStringList expected = fiveKeys;
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::nameKey).toString(), QStringLiteral("NSRangeException"));
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::reasonKey).toString(), QStringLiteral("Undefine"));
    EXPECT_TRUE(error.userInfo().value(ExceptionTrovNative::userInfoKey).toMap().isEmpty());
    // toMap() also gives an empty map for a missing or wrongly typed value, so this shows that a
    // map is really stored.
    EXPECT_TRUE(error.userInfo().value(ExceptionTrovNative::userInfoKey).canConvert<QVariantMap>());
    // Where it was thrown: addresses and their symbols, one for one.
    const QVariantList addresses = error.userInfo().value(ExceptionTrovNative::returnAddressesKey).toList();
    EXPECT_FALSE(addresses.isEmpty());
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::symbolsKey).toStringList().size(), addresses.size());
}

TEST(ExceptionError, ReasonAndDetailsTravel) {
    const QVariantMap details{{QStringLiteral("index"), 7}};
    const Error error = caught([&] { throw Exception(QStringLiteral("Range"), QStringLiteral("index 7 beyond 3"), details); });
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::reasonKey).toString(), QStringLiteral("index 7 beyond 3"));
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::userInfoKey).toMap(), details);
}

TEST(ExceptionError, AnyStandardException) {
    const Error error = caught([] { throw std::out_of_range("vector index"); });
    EXPECT_EQ(error.code(), 2221);
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::nameKey).toString(), QStringLiteral("std::out_of_range"));
    EXPECT_EQ(error.userInfo().value(ExceptionTrovNative::reasonKey).toString(), QStringLiteral("vector index"));
    // A standard exception records no call stack, so the list is there to read but empty.
    EXPECT_TRUE(error.userInfo().value(ExceptionTrovNative::returnAddressesKey).toList().isEmpty());

    // An empty what() counts as no reason and gets the same placeholder as an Exception thrown
    // with a name alone.
    const Error silent = caught([] { throw std::runtime_error(""); });
    EXPECT_EQ(silent.userInfo().value(ExceptionTrovNative::reasonKey).toString(), QStringLiteral("Undefine"));
}

TEST(ExceptionError, OnlyTheOneCodeIsACode) {
    EXPECT_EQ(functionNameCodeFromRawValue(2221), FunctionNameCode::exceptionError);
    // Read as a boolean, the result is empty for a number that is no code, even for 2222, the
    // direct neighbour of the valid 2221.
    EXPECT_FALSE(functionNameCodeFromRawValue(0));
    EXPECT_FALSE(functionNameCodeFromRawValue(2222));
}

}  // namespace
}  // namespace kuldar
