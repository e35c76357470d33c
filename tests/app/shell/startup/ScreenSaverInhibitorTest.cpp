/*
 * Checks which calls reach a screen saver service when the idle timer is disabled and enabled
 * again. The fixture starts a private bus with a mock for each test, and calls() reads back the
 * mock's own log, so the expectations rest on what crossed the bus. Replies arrive through the
 * event loop, which is why the tests spin before checking their effects. Where the bus or the mock
 * cannot be started, the tests are skipped.
 */
#include "app/shell/startup/ScreenSaverInhibitor.h"

#include "tests/app/shell/startup/PrivateBus.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// The desktop's screen saver mocked on a private bus: Inhibit answers 42.
class ScreenSaverInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        // The mock takes a bus name, an object path and an interface; name and interface are the
        // same string here. If start() fails, startMock() is not tried and `why` keeps the first
        // reason.
        if (!bus.start(&why) || !bus.startMock({screenSaver, screenSaverPath, screenSaver}, screenSaver, &why))
            GTEST_SKIP() << why.toStdString();
        // "ss" is two strings in, "u" an unsigned 32-bit number: Inhibit returns the cookie 42,
        // and UnInhibit takes a cookie and returns nothing.
        for (const auto& [name, in, out, code] :
             {std::tuple{"Inhibit", "ss", "u", "ret = 42"}, std::tuple{"UnInhibit", "u", "", ""}})
            ASSERT_NE(bus.call(screenSaver, screenSaverPath, mockInterface, "AddMethod", {screenSaver, name, in, out, code}).type(),
                      QDBusMessage::ErrorMessage);
    }

    // The methods called on the mock so far, with their first argument.
    QStringList calls() const {
        const QDBusMessage reply = bus.call(screenSaver, screenSaverPath, mockInterface, "GetCalls");
        QStringList names;
        // The reply is an array of structures, read strictly in field order; `time` is extracted
        // only to get to the name. A logged UnInhibit with argument 42 becomes "UnInhibit 42".
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            quint64 time = 0;
            QString method;
            QVariantList arguments;
            list.beginStructure();
            list >> time >> method >> arguments;
            list.endStructure();
            names.append(method + QLatin1Char(' ') + arguments.value(0).toString());
        }
        list.endArray();
        return names;
    }

    // Outlives the inhibitor each test declares locally, so the connection is still there when
    // that is destroyed.
    test::PrivateBus bus;
};

}  // namespace

TEST_F(ScreenSaverInhibitorTest, KeepsTheScreenSaverAwayUntilEnabledAgain) {
    ScreenSaverInhibitor inhibitor(bus.connection());
    inhibitor.setIdleTimerDisabled(true);
    inhibitor.setIdleTimerDisabled(true);
    test::spinUntil([&] { return inhibitor.isInhibiting(); });
    EXPECT_EQ(calls(), QStringList{"Inhibit kuldar-quev"}) << "one request, however often it is asked";
    inhibitor.setIdleTimerDisabled(false);
    // Checked without spinning: the state drops within the call, while UnInhibit may still be on
    // its way to the mock.
    EXPECT_FALSE(inhibitor.isInhibiting());
    test::spinUntil([&] { return calls().size() == 2; });
    EXPECT_EQ(calls(), (QStringList{"Inhibit kuldar-quev", "UnInhibit 42"}));
}

// Enabled again before the screen saver answered: the request it grants is handed back at once.
TEST_F(ScreenSaverInhibitorTest, ARequestOvertakenByEnablingIsHandedBack) {
    ScreenSaverInhibitor inhibitor(bus.connection());
    inhibitor.setIdleTimerDisabled(true);
    // Nothing runs the event loop between the two calls, so the cookie is not yet known here.
    // UnInhibit can carry 42 only after the reply has been handled.
    inhibitor.setIdleTimerDisabled(false);
    test::spinUntil([&] { return calls().size() == 2; });
    EXPECT_EQ(calls(), (QStringList{"Inhibit kuldar-quev", "UnInhibit 42"}));
    EXPECT_FALSE(inhibitor.isInhibiting());
}

// The bus runs without a mock, so nobody owns the screen saver's name and Inhibit fails.
TEST(ScreenSaverInhibitor, WithoutTheServiceNothingHappens) {
    test::PrivateBus bus;
    QString why;
    if (!bus.start(&why)) GTEST_SKIP() << why.toStdString();
    ScreenSaverInhibitor inhibitor(bus.connection());
    inhibitor.setIdleTimerDisabled(true);
    QDBusConnection connection = bus.connection();
    // A round trip to the bus lets the failed request come back.
    connection.interface()->isServiceRegistered(screenSaver);
    // Delivers the error reply to the inhibitor, so the check below sees the state after the
    // failure.
    QCoreApplication::processEvents();
    EXPECT_FALSE(inhibitor.isInhibiting());
    // No cookie was granted, so there is none to hand back.
    inhibitor.setIdleTimerDisabled(false);
}
