/*
 * Checks how the power management object reacts to logind's sleep signals, and what happens when
 * there is no bus to listen on. The fixture starts a private bus with a mocked logind, creates the
 * object on it and records each notification. Tests then make the mock emit PrepareForSleep and
 * compare three views: the messages heard, the object's own idea of its lock, and the locks the
 * mock lists. Signals and lock changes arrive asynchronously, so a test waits for a state before
 * it asserts it.
 */
#include "app/shell/startup/PDPowerManagement.h"

#include "tests/app/shell/startup/PrivateBus.h"
#include "tests/support/SpinUntil.h"

#include "app/platform/NotificationCenter.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");

struct Heard {
    int message;
    bool lockHeld;
};

// logind mocked on a private bus, and a power management instance on it whose notifications the
// test hears together with whether the sleep lock was held at that moment.
class PDPowerManagementTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        // The mock is started only if the bus is up; where either is unavailable the tests are
        // skipped, not failed.
        if (!bus.start(&why) || !bus.startMock({QStringLiteral("--template"), QStringLiteral("logind")}, login1, &why))
            GTEST_SKIP() << why.toStdString();
        power = PDPowerManagement::create(bus.connection());
        ASSERT_TRUE(power);
        NotificationCenter::defaultCenter().addObserver(PDPowerManagementNotification, &context, [this](const Notification& n) {
            EXPECT_EQ(n.sender, power.get());
            // The lock is sampled inside the callback, because by the time the test body looks it
            // may already have been let go.
            heard.push_back({n.userInfo.value(PDPowerManagementMessage).toInt(), power->holdsSleepLock()});
        });
        // The lock may be granted only after create has returned, so no test body starts before it
        // is held.
        test::spinUntil([&] { return power->holdsSleepLock(); });
        ASSERT_TRUE(power->holdsSleepLock());
    }

    // The mock's EmitSignal takes the signal's arguments as a list of variants, hence the
    // QDBusVariant around the bool; "b" is the type the signal itself carries. A good reply only
    // means that the signal was sent, so callers still have to wait for its effect.
    void prepareForSleep(bool sleeping) {
        const QVariantList arguments{QVariant::fromValue(QDBusVariant(sleeping))};
        const QDBusMessage reply = bus.call(login1, login1Path, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"),
                                            {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                             QStringLiteral("b"), arguments});
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }
    // The locks logind holds, as "what mode" texts.
    QStringList inhibitors() const {
        const QDBusMessage reply = bus.call(login1, login1Path, QStringLiteral("org.freedesktop.login1.Manager"),
                                            QStringLiteral("ListInhibitors"));
        QStringList locks;
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            list.beginStructure();
            // All six fields must be read in the order logind sends them, though only two are
            // kept: what "sleep" and mode "delay" give "sleep delay".
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            locks.append(what + QLatin1Char(' ') + mode);
        }
        list.endArray();
        return locks;
    }

    test::PrivateBus bus;
    std::unique_ptr<PDPowerManagement> power;
    QObject context;
    std::vector<Heard> heard;
};

}  // namespace

// Before sleep the observers hear 1 while the delay lock still holds the sleep back; the lock
// goes afterwards and comes back once the computer has woken, which they hear as 3.
TEST_F(PDPowerManagementTest, SleepIsAnnouncedWhileTheLockHoldsAndTheLockReturnsAfterWaking) {
    EXPECT_EQ(inhibitors(), QStringList{"sleep delay"});
    prepareForSleep(true);
    test::spinUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, 1);
    EXPECT_TRUE(heard[0].lockHeld);
    EXPECT_FALSE(power->holdsSleepLock());
    // The mock drops the lock on its own side, some time after the object has let go, so its list
    // is polled.
    test::spinUntil([&] { return inhibitors().isEmpty(); });
    EXPECT_TRUE(inhibitors().isEmpty()) << "logind may go on with the sleep";

    prepareForSleep(false);
    test::spinUntil([&] { return heard.size() == 2 && power->holdsSleepLock(); });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].message, 3);
    EXPECT_TRUE(power->holdsSleepLock());
    EXPECT_EQ(inhibitors(), QStringList{"sleep delay"});
}

// Gives the same answer each time: false refuses the sleep, while nullopt leaves the question
// unanswered.
class RefusingDelegate : public PDPowerManagementDelegate {
public:
    explicit RefusingDelegate(std::optional<bool> answer) : answer_(answer) {}
    std::optional<bool> shouldAllowIdleSleep(PDPowerManagement&) override { return answer_; }

private:
    std::optional<bool> answer_;
};

// A refused sleep cannot stop logind: nothing is announced, and the lock goes all the same.
TEST_F(PDPowerManagementTest, ARefusedSleepIsNotAnnounced) {
    // Either refusal has to be enough alone: first the permission is off and the delegate has no
    // answer, then the permission is on and the delegate says no.
    const std::pair<bool, std::optional<bool>> cases[] = {{false, std::nullopt}, {true, false}};
    for (const auto& [permit, answer] : cases) {
        power->setPermitSleep(permit);
        power->setDelegate(std::make_shared<RefusingDelegate>(answer));
        prepareForSleep(true);
        test::spinUntil([&] { return !power->holdsSleepLock(); });
        EXPECT_FALSE(power->holdsSleepLock());
        prepareForSleep(false);
        // Without the lock back, the next round's wait for its release would end at once on the
        // old state.
        test::spinUntil([&] { return power->holdsSleepLock(); });
    }
    // Two rounds of one sleep and one wake each would give four messages if the sleeps were
    // announced; only the two wakes remain.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, 3) << "only the wakes are announced";
    EXPECT_EQ(heard[1].message, 3);
    power->setPermitSleep(true);
    power->setDelegate(std::make_shared<RefusingDelegate>(std::nullopt));
    prepareForSleep(true);
    test::spinUntil([&] { return heard.size() == 3; });
    EXPECT_EQ(heard.back().message, 1) << "a delegate without an answer lets the sleep be announced";
}

TEST(PDPowerManagement, NoInstanceWithoutABus) {
    // Qt gives a disconnected connection for a name that was never registered.
    EXPECT_FALSE(PDPowerManagement::create(QDBusConnection(QStringLiteral("no-such-connection"))));
}

namespace {

// A message handler is a plain function pointer and its lambda can capture nothing, so the lines
// need static storage.
QStringList& warnings() {
    static QStringList lines;
    return lines;
}

}  // namespace

// Without a system bus the application goes on without power notifications, and says so once.
TEST(PDPowerManagement, WithoutASystemBusThereIsNoInstanceAndOneLogLine) {
    // Has to be set before the first attempt to reach the system bus; no socket exists at this
    // path, so connecting fails.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kuldar-quev-test-bus");
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
        warnings().append(line);
    });
    PDPowerManagement* power = PDPowerManagement::sharedPowerManagement();
    // Restored before the assertions, so that only lines logged during the call are counted. The
    // handler keeps lines of every severity, so any extra one fails the test.
    qInstallMessageHandler(previous);
    EXPECT_EQ(power, nullptr);
    ASSERT_EQ(warnings().size(), 1) << warnings().join('\n').toStdString();
    EXPECT_TRUE(warnings()[0].startsWith("Power notifications unavailable")) << warnings()[0].toStdString();
}
