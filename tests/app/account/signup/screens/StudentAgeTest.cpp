// The age gate over the real account manager and the fake content service: the service's answer
// (or refusal) decides where the learner goes and with which form.
#include "app/account/signup/screens/BirthdateCalendar.h"
#include "app/account/signup/screens/DatePickerView.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/StudentAgeViewController.h"
#include "app/account/signup/screens/UnderAgeWarningViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/account/signup/screens/SignUpScreensFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// Runs the age gate with a fixed calendar date, so that the dates and ages in these tests do not
// shift with the day they are run.
class StudentAgeTest : public SignUpScreensFixture {
protected:
    void SetUp() override {
        SignUpScreensFixture::SetUp();
        // Set before any gate is created, because the picker's opening date is worked out from
        // this clock.
        BirthdateCalendar::setClock([] { return QDate(2026, 1, 1); });
    }
    void TearDown() override {
        // The clock is static and shared beyond this test, so it has to be reset or later tests
        // would stay in January 2026.
        BirthdateCalendar::resetClock();
        SignUpScreensFixture::TearDown();
    }
    // The OAuth information is set before the gate is shown; leaving it out gives the plain
    // learner path.
    StudentAgeViewController* showGate(std::optional<OAuthSignInUserInfo> oAuth = std::nullopt) {
        auto* gate = SceneRegistry::shared().instantiateAs<StudentAgeViewController>("SignUp", "StudentAge");
        gate->setAccounts(accounts);
        gate->setOAuthUserInfo(std::move(oAuth));
        showInStack(gate);
        return gate;
    }
};

TEST_F(StudentAgeTest, TheGateOpensEightYearsBackAndShowsThePicker) {
    StudentAgeViewController* gate = showGate();
    // Eight years back from the fixed 1 January 2026 is 1 January 2018.
    EXPECT_EQ(gate->datePicker()->date(), QDate(2018, 1, 1));
    test::screenshot(*window, "sign-up-age-gate");
}

// The fake service counts a learner under 13 on 1 January 2026 as a young one.
TEST_F(StudentAgeTest, TheServicesAnswerLeadsToTheWarningOrTheFormOfTheRightType) {
    const OAuthSignInUserInfo google("google", "g", QStringLiteral("l@mail.example"), QStringLiteral("l"), QStringLiteral("L"), std::nullopt);
    // The refusal, if there is one, replaces the service's answer to the age request. The warning
    // flag says whether the warning screen comes between the gate and the form.
    struct Row {
        const char* name;
        QDate birthdate;
        bool withOAuth;
        std::optional<FakeReply> refusal;
        bool warning;
        SignUpAccountType type;
    };
    // On the fixed date, a learner born on 5 May 2018 is 7 and one born on 5 May 2000 is 25. The
    // third row uses the older birthdate on purpose: error 2000 leads to the warning and the
    // under-13 form whatever the date says.
    const Row rows[] = {
        {"young", QDate(2018, 5, 5), false, std::nullopt, true, SignUpAccountTypeLearnerUnder13},
        {"young with OAuth", QDate(2018, 5, 5), true, std::nullopt, true, SignUpAccountTypeLearnerUnder13OAuth},
        {"refused 2000", QDate(2000, 5, 5), false, FakeReply::serviceError(400, 2000, "Enter a valid date."), true, SignUpAccountTypeLearnerUnder13},
        {"older", QDate(2000, 5, 5), false, std::nullopt, false, SignUpAccountTypeLearner},
        {"older with OAuth", QDate(2000, 5, 5), true, std::nullopt, false, SignUpAccountTypeLearnerOAuth},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.clearScripts();
        fakeAccounts.reroute();
        // Added after the usual replies are restored, so that it takes effect for this row and is
        // cleared at the start of the next.
        if (row.refusal) service.script("GET", "/api/v1/registration/age/", *row.refusal);
        StudentAgeViewController* gate = showGate(row.withOAuth ? std::optional(google) : std::nullopt);
        // Held separately from the gate, as the checks after the wait follow whatever screen is on
        // top by then.
        QPointer<UINavigationController> stack = gate->navigationController();
        gate->datePicker()->setDate(row.birthdate);
        gate->continueTapped();
        EXPECT_EQ(ProgressHud::status(), "Loading...");
        waitUntil([&] { return stack->topViewController() != gate; });
        EXPECT_FALSE(ProgressHud::isVisible());
        // A refusal leads to the warning without marking the learner as under age: the refused row
        // expects the warning screen together with false here.
        EXPECT_EQ(gate->isUnderAoC(), row.warning && !row.refusal);
        if (row.warning) {
            auto* warning = qobject_cast<UnderAgeWarningViewController*>(stack->topViewController());
            ASSERT_TRUE(warning);
            if (!row.refusal && !row.withOAuth) test::screenshot(*window, "sign-up-under-age-warning");
            // The warning is a stop on the way, and its own continue button brings up the form.
            // Older learners get there directly from the gate.
            warning->continueTapped();
            settle();
        }
        auto* form = qobject_cast<SignUpTableViewController*>(stack->topViewController());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->accountType(), row.type);
        // The birthdate has to survive the detour through the warning as well, since the learner's
        // registration request carries it.
        EXPECT_EQ(form->learnerBirthdate(), row.birthdate);
        EXPECT_EQ(form->oAuthUserInfo().has_value(), row.withOAuth);
    }
    service.clearScripts();
    fakeAccounts.reroute();
}

TEST_F(StudentAgeTest, AnotherFailureIsShownAndTheDateStays) {
    // Error code 500 takes a different path from code 2000 above: an alert is shown and the
    // learner stays at the gate, where 2000 would have moved on to the warning.
    service.script("GET", "/api/v1/registration/age/", FakeReply::serviceError(500, 500, "The service is away."));
    StudentAgeViewController* gate = showGate();
    gate->datePicker()->setDate(QDate(2010, 7, 31));
    gate->continueTapped();
    waitUntil([&] { return !presented().isEmpty(); });
    EXPECT_TRUE(dynamic_cast<GenericAlertViewController*>(presented()[0]));
    EXPECT_EQ(gate->navigationController()->topViewController(), gate);
    // The date differs from the picker's opening date of 1 January 2018, so a picker that had been
    // reset would be noticed.
    EXPECT_EQ(gate->datePicker()->date(), QDate(2010, 7, 31));
}

}  // namespace
}  // namespace kuldar::test
