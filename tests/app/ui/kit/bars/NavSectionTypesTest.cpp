/*
 * Checks how the signed-in user decides the login type of the navigation bars, which colours a
 * login type and a main section give, and which main section a button id belongs to. current()
 * takes no argument: it reads the source last given to SignedInUserSource::install(), which is
 * state outside the test, so the first test clears it before it ends. The other two tests need no
 * source.
 */
#include "app/platform/Resources.h"
#include "app/ui/kit/bars/NavButtonId.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/bars/NavSectionMainType.h"
#include "app/foundation/core/SignedInUserSource.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/foundation/core/FixedUserSource.h"

#include <gtest/gtest.h>

using namespace kuldar;

using test::FixedUser;

TEST(NavSectionLoginType, CurrentReadsTheSignedInUser) {
    // Holds only while no earlier test in the same process has left a source installed.
    EXPECT_EQ(NavSectionLoginType::current(), NavSectionLoginType::Default) << "nobody until accounts install theirs";
    // Read with the table below, the first flag makes a student and wins over the others; the
    // second makes a teacher, or a parent when the third is set too. The third alone gives
    // Default.
    const SignedInUser student{true, false, false};
    const SignedInUser teacher{false, true, false};
    const SignedInUser parent{false, true, true};
    struct Row {
        std::optional<QString> classCode;
        std::optional<SignedInUser> user;
        NavSectionLoginType expected;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, NavSectionLoginType::Default},
        {QStringLiteral("ABC123"), std::nullopt, NavSectionLoginType::ClassCode},
        {QStringLiteral("ABC123"), student, NavSectionLoginType::ClassCode},
        // The role decides: a class code left behind gives an account's own user their screens.
        {QStringLiteral("ABC123"), parent, NavSectionLoginType::Parent},
        {QStringLiteral("ABC123"), teacher, NavSectionLoginType::Teacher},
        {QString(), std::nullopt, NavSectionLoginType::Default},
        {std::nullopt, student, NavSectionLoginType::Student},
        {std::nullopt, teacher, NavSectionLoginType::Teacher},
        {std::nullopt, parent, NavSectionLoginType::Parent},
        {std::nullopt, SignedInUser{true, true, true}, NavSectionLoginType::Student},
        {std::nullopt, SignedInUser{false, false, true}, NavSectionLoginType::Default},
    };
    for (const Row& row : rows) {
        // The source lives for one pass of the loop, so current() has to be called before the
        // closing brace.
        const FixedUser source(row.classCode, row.user);
        SignedInUserSource::install(&source);
        EXPECT_EQ(NavSectionLoginType::current(), row.expected) << int(row.expected);
    }
    // The last row's source is gone by now, so it is uninstalled before current() is called again.
    SignedInUserSource::install(nullptr);
    EXPECT_EQ(NavSectionLoginType::current(), NavSectionLoginType::Default);
}

TEST(NavSectionLoginType, ColoursByLoginType) {
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ASSERT_TRUE(ResourceBundleLoader::loadNative({QStringLiteral("en")}));
    const NavSectionLoginType classCode = NavSectionLoginType::ClassCode;
    EXPECT_EQ(classCode.menuBottomLeftBackgroundColor(), TrovColor::studentMenuBottomLeftBackgroundColor());
    EXPECT_EQ(classCode.mainNavHighlightColor()->hexString(), QStringLiteral("#198F8C"));
    EXPECT_EQ(classCode.studentAccentColor().hexString(), QStringLiteral("#5F249F"));
    // These four share one set of colours; only a class code changes them.
    for (const auto type : {NavSectionLoginType::Default, NavSectionLoginType::Teacher, NavSectionLoginType::Parent,
                            NavSectionLoginType::Student}) {
        const NavSectionLoginType login = type;
        EXPECT_EQ(login.menuBottomLeftBackgroundColor(), TrovColor::menuBottomLeftBackgroundColor());
        EXPECT_EQ(login.mainNavHighlightColor(), TrovColor::bottomLeftNavBarButtonSelectedColor());
        EXPECT_EQ(login.studentAccentColor().hexString(), QStringLiteral("#00B2E3"));
    }
    // Without this, the background checks above would also pass if both names gave the same
    // colour.
    EXPECT_NE(TrovColor::menuBottomLeftBackgroundColor(), TrovColor::studentMenuBottomLeftBackgroundColor());
    for (const auto section : {NavSectionMainType::Closed, NavSectionMainType::Home, NavSectionMainType::Activities,
                               NavSectionMainType::Programs, NavSectionMainType::Classes})
        EXPECT_EQ(NavSectionMainType::subSectionBackgroundColor(section), TrovColor::subSectionNavBackgroundColor());
}

TEST(NavButtonId, RawValuesAndTheSectionsThatHoldThem) {
    using M = NavSectionMainType;
    // Indexed by raw value: 0 is Closed, 1 to 6 Home, 7 to 10 Activities, 11 and 12 Programs. A
    // new id needs an entry here, and the loop bound and the 13 below have to move up with it.
    const M::Value sections[] = {M::Closed,     M::Home,       M::Home,       M::Home,       M::Home,
                                 M::Home,       M::Home,       M::Activities, M::Activities, M::Activities,
                                 M::Activities, M::Programs,   M::Programs};
    for (int raw = 0; raw <= 12; ++raw) {
        const std::optional<NavButtonId> id = NavButtonId::fromRawValue(raw);
        // Stops here on an empty optional, since the next lines dereference it.
        ASSERT_TRUE(id) << raw;
        EXPECT_EQ(id->rawValue(), raw);
        EXPECT_EQ(id->mainType(), sections[raw]) << raw;
    }
    EXPECT_FALSE(NavButtonId::fromRawValue(13));
    EXPECT_FALSE(NavButtonId::fromRawValue(-1));
    EXPECT_EQ(NavButtonId(NavButtonId::workbook).mainType(), NavSectionMainType::Activities);
    EXPECT_EQ(NavButtonId(NavButtonId::classmates).mainType(), NavSectionMainType::Home);
    EXPECT_EQ(NavButtonId(NavButtonId::kuldarPrograms).rawValue(), 12);
}
