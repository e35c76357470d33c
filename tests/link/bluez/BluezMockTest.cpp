// The backends against BlueZ and logind mocks on a private system bus. Each test skips itself
// where the mocks cannot be started.
#include "MockSystemBus.h"
#include "QtWait.h"
#include "RecordingBleEvents.h"
#include "RecordingClassicEvents.h"

#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/bluez/BluezBleBackend.h"
#include "link/platform/bluez/BluezClassicBackend.h"
#include "link/platform/bluez/BluezDeviceDirectory.h"
#include "link/platform/bluez/BluezSleepWatcher.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace kuldar::test {
namespace {

const QString kBluez = QStringLiteral("org.bluez");
const QString kBluezMock = QStringLiteral("org.bluez.Mock");
const QString kAdapterPath = QStringLiteral("/org/bluez/hci0");
const QString kRobotAddress = QStringLiteral("C4:7E:11:22:33:44");

// QtBluetooth reads the BlueZ version it pretends to once per process, at its first Bluetooth LE
// controller: set before any test makes one, so that the tests' order does not matter.
const bool kBluezVersionSet = qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.48");

// Shared by the whole process, because the plain callback function has no object to store into.
// Codes stay here between tests, so a test must clear the vector before it counts them.
std::vector<int>& platformCodes() {
    static std::vector<int> codes;
    return codes;
}

int recordCode(int code, void*, const Bthp_CallbackArgs*) {
    platformCodes().push_back(code);
    return 0;
}

// Gives each test its own BlueZ mock, which starts without an adapter. Backends are locals of the
// test bodies, so they are gone before the mock and the recorder they use are destroyed.
class BluezMockTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies can rely on the mock being
    // there.
    void SetUp() override {
        QString why;
        if (!mocks.startTemplate(QStringLiteral("bluez5"), kBluez, &why)) GTEST_SKIP() << qPrintable(why);
    }

    // A failed call is recorded but does not end the test, so later checks may fail as a
    // consequence.
    static void expectAnswered(const QDBusMessage& reply) {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    }
    static void addAdapter() {
        expectAnswered(MockSystemBus::call(kBluez, QStringLiteral("/"), kBluezMock, QStringLiteral("AddAdapter"),
                                           {QStringLiteral("hci0"), QStringLiteral("robots-lab")}));
    }
    // Properties.Set takes its value as a D-Bus variant, so the bool has to be wrapped in
    // QDBusVariant; a bare one would not match the method's signature.
    static void setAdapterPowered(bool powered) {
        expectAnswered(MockSystemBus::call(kBluez, kAdapterPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                           QStringLiteral("Set"),
                                           {QStringLiteral("org.bluez.Adapter1"), QStringLiteral("Powered"),
                                            QVariant::fromValue(QDBusVariant(powered))}));
    }
    // Returns the object path of the new device, which later property changes are addressed to, or
    // an empty string if the call failed.
    static QString addDevice(const QString& name) {
        const QDBusMessage reply = MockSystemBus::call(kBluez, QStringLiteral("/"), kBluezMock, QStringLiteral("AddDevice"),
                                                       {QStringLiteral("hci0"), kRobotAddress, name});
        expectAnswered(reply);
        return reply.arguments().value(0).toString();
    }

    MockSystemBus mocks;
    RecordingBleEvents events;
};

TEST_F(BluezMockTest, WithoutAnAdapterThePlatformReportsBluetoothAsNotSupported) {
    ManualQueue queue;
    MainQueue::install(&queue);
    // The platform is one instance for the process, so it is reset before and after the test to
    // keep state from leaking between tests.
    BthPlatform::instance().resetForTesting();
    platformCodes().clear();
    Bthp_setCallback(recordCode);
    {
        // The inner scope ends the backend's life while the queue is still installed. The backend
        // is taken out of the platform first, so the platform is not left pointing at a destroyed
        // object.
        BluezBleBackend backend;
        EXPECT_EQ(backend.powerState(), BlePowerState::Unsupported);
        Bthp_installBackend(&backend);
        queue.runUntilIdle();
        Bthp_installBackend(nullptr);
    }
    BthPlatform::instance().resetForTesting();
    // The queue is a local of this test and must not stay installed after it returns.
    MainQueue::install(nullptr);
    EXPECT_EQ(platformCodes(), std::vector<int>{Bthp_OpUnsupported});
}

// The state at the start is read by asking, while changes are reported as events. Both ways must
// agree after the adapter goes off.
TEST_F(BluezMockTest, FollowsTheAdapterOffAndOn) {
    addAdapter();
    BluezBleBackend backend;
    backend.setEvents(&events);
    EXPECT_EQ(backend.powerState(), BlePowerState::PoweredOn);

    setAdapterPowered(false);
    ASSERT_TRUE(waitUntil([&] { return !events.powerStates.empty(); }, events.poke));
    EXPECT_EQ(events.powerStates.back(), BlePowerState::PoweredOff);
    EXPECT_EQ(backend.powerState(), BlePowerState::PoweredOff);

    setAdapterPowered(true);
    // The first report is still in the vector, so the wait is for a total of two. Comparing the
    // whole vector then also catches a repeated state.
    ASSERT_TRUE(waitUntil([&] { return events.powerStates.size() >= 2; }, events.poke));
    EXPECT_EQ(events.powerStates, (std::vector{BlePowerState::PoweredOff, BlePowerState::PoweredOn}));
    backend.setEvents(nullptr);
}

TEST_F(BluezMockTest, AScanFindsARobotByNameWithItsSignalStrength) {
    addAdapter();
    BluezBleBackend backend;
    backend.setEvents(&events);
    // The scan runs before the device exists, so the device is found as a new arrival. The empty
    // argument means no service filter.
    backend.startScan({});
    addDevice(QStringLiteral("SK-9F2A"));

    ASSERT_TRUE(waitUntil([&] { return !events.advertisements.empty(); }, events.poke));
    const BleAdvertisement& found = events.advertisements.front();
    EXPECT_EQ(found.identifier, kRobotAddress.toStdString());
    EXPECT_EQ(found.peripheralName, "SK-9F2A");
    EXPECT_EQ(found.localName, "SK-9F2A");
    EXPECT_EQ(found.rssi, -79);  // what the mock gives every device
    // Lookup ignores letter case, but the whole address counts: the second one differs only in its
    // last digit.
    EXPECT_TRUE(backend.knowsPeripheral("c4:7e:11:22:33:44"));
    EXPECT_FALSE(backend.knowsPeripheral("C4:7E:11:22:33:45"));
    backend.stopScan();
    backend.setEvents(nullptr);
}

// QtBluetooth links over BlueZ's D-Bus interface from BlueZ 5.42 on; the mock tells no version.
TEST_F(BluezMockTest, ConnectsToASeenRobotAndDisconnects) {
    ASSERT_TRUE(kBluezVersionSet);
    addAdapter();
    BluezBleBackend backend;
    backend.setEvents(&events);
    // Without a scan the address is unknown, and the failure is reported before connect returns,
    // so no wait is needed here.
    backend.connect(kRobotAddress.toStdString());
    ASSERT_EQ(events.links, std::vector<std::string>{"connect failed C4:7E:11:22:33:44"});  // not seen yet

    backend.startScan({});
    const QString device = addDevice(QStringLiteral("SK-9F2A"));
    ASSERT_TRUE(waitUntil([&] { return !events.advertisements.empty(); }, events.poke));
    backend.stopScan();
    // The scan has already stopped, so what it found must stay known afterwards for this to work.
    backend.connect(kRobotAddress.toStdString());
    // QtBluetooth counts the link as up once BlueZ has resolved the services, which the mock
    // leaves to its user; this call reaches the mock after the connect request.
    expectAnswered(MockSystemBus::call(kBluez, device, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("Set"),
                                       {QStringLiteral("org.bluez.Device1"), QStringLiteral("ServicesResolved"),
                                        QVariant::fromValue(QDBusVariant(true))}));
    // The early failure is the first entry, so the connection shows up as the second.
    ASSERT_TRUE(waitUntil([&] { return events.links.size() >= 2; }, events.poke));
    EXPECT_EQ(events.links.back(), "connected C4:7E:11:22:33:44");

    // The disconnect is reported before the call returns. Three entries in total mean that nothing
    // was reported twice: one failure, one connection, one disconnection.
    backend.disconnect(kRobotAddress.toStdString());
    EXPECT_EQ(events.links.back(), "disconnected C4:7E:11:22:33:44");
    EXPECT_EQ(events.links.size(), 3u);
    backend.setEvents(nullptr);
}

TEST_F(BluezMockTest, RequestsFromAnotherThreadAreCarriedOutOnTheOwningThread) {
    addAdapter();
    BluezBleBackend backend;
    backend.setEvents(&events);
    // After join the request has surely been made, yet this thread has not run its event loop, so
    // an empty list proves that nothing was carried out on the requesting thread.
    std::thread requester([&] { backend.connect(kRobotAddress.toStdString()); });
    requester.join();
    EXPECT_TRUE(events.links.empty());  // queued for the owning thread

    ASSERT_TRUE(waitUntil([&] { return !events.links.empty(); }, events.poke));
    EXPECT_EQ(events.links, std::vector<std::string>{"connect failed C4:7E:11:22:33:44"});
    // The recorder notes the thread of its last link report, which has to be the one that owns the
    // backend.
    EXPECT_EQ(events.linkThread, std::this_thread::get_id());
    backend.setEvents(nullptr);
}

TEST_F(BluezMockTest, APairedSerialPortDeviceBecomesAnAccessory) {
    std::vector<std::string> appeared;
    // Empty except while waitUntil runs, hence the checks in the listener. A report that comes
    // outside a wait is not lost, as waitUntil tests its condition before it starts the loop.
    std::function<void()> poke;
    int refreshes = 0;
    BluezDeviceDirectory::Listener listener;
    listener.accessoryAppeared = [&](const ClassicAccessory& accessory) {
        appeared.push_back(accessory.name + "/" + accessory.address);
        if (poke) poke();
    };
    listener.refreshed = [&] {
        ++refreshes;
        if (poke) poke();
    };
    BluezDeviceDirectory directory(listener);
    // The first refresh is reported even with no adapter present, so it can serve as the sign that
    // the directory has read the bus.
    ASSERT_TRUE(waitUntil([&] { return refreshes > 0; }, poke));
    EXPECT_FALSE(directory.hasAdapter());

    addAdapter();
    // The device becomes an accessory only once it is both paired and lists the serial port
    // service, so these steps build it up one by one while the directory is watching.
    const QString device = addDevice(QStringLiteral("SK-0001"));
    expectAnswered(MockSystemBus::call(kBluez, QStringLiteral("/"), kBluezMock, QStringLiteral("PairDevice"),
                                       {QStringLiteral("hci0"), kRobotAddress, 0}));
    expectAnswered(MockSystemBus::call(
        kBluez, device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
        {QStringLiteral("org.bluez.Device1"), QStringLiteral("UUIDs"),
         QVariant::fromValue(QDBusVariant(QStringList{QStringLiteral("00001101-0000-1000-8000-00805f9b34fb")}))}));

    ASSERT_TRUE(waitUntil([&] { return !appeared.empty(); }, poke));
    // Comparing the whole vector also shows that the several changes to the device led to one
    // report.
    EXPECT_EQ(appeared, std::vector<std::string>{"SK-0001/C4:7E:11:22:33:44"});
    EXPECT_TRUE(directory.hasAdapter());
    ASSERT_EQ(directory.accessories().size(), 1u);
}

// The mock offers no RFCOMM: the serial link cannot open, which is what a robot out of range does.
TEST_F(BluezMockTest, ASessionThatCannotOpenEndsWithAnErrorAndTakesNoBytes) {
    addAdapter();
    RecordingClassicEvents classicEvents;
    BluezClassicBackend backend;
    backend.setEvents(&classicEvents);
    const std::uint8_t bytes[] = {0x8D, 0x0A, 0xD8};
    // A malformed address and a foreign protocol are refused at once, and no session comes of it:
    // the write to session 1 gives -1.
    EXPECT_FALSE(backend.openSession(1, "not an address", "com.velmont.robotprotocol"));
    EXPECT_FALSE(backend.openSession(1, kRobotAddress.toStdString(), "com.example.other"));
    EXPECT_EQ(backend.write(1, bytes, sizeof bytes), -1);

    ASSERT_TRUE(backend.openSession(7, kRobotAddress.toStdString(), "com.velmont.robotprotocol"));
    // 0 means that the session exists but takes no bytes yet, while -1 means that there is no such
    // session. A caller can try again later only after the former.
    EXPECT_EQ(backend.write(7, bytes, sizeof bytes), 0);  // not open yet
    // Waits up to 30 seconds instead of the default 10 for the attempt to fail.
    ASSERT_TRUE(waitUntil([&] { return !classicEvents.reports.empty(); }, classicEvents.poke, 30000));
    // The only report is the end of session 7, so the two refused openings reported nothing.
    EXPECT_EQ(classicEvents.reports, std::vector<std::string>{"ended 7 with error"});
    EXPECT_EQ(backend.write(7, bytes, sizeof bytes), -1);
    // Closing a session that has already ended changes nothing: writing to it still gives -1.
    backend.closeSession(7);
    EXPECT_EQ(backend.write(7, bytes, sizeof bytes), -1);
    backend.setEvents(nullptr);
}

// Stands outside the fixture because it needs the logind mock rather than the BlueZ one.
TEST(BluezSleepMockTest, PassesLogindsSleepAndWake) {
    MockSystemBus mocks;
    QString why;
    if (!mocks.startTemplate(QStringLiteral("logind"), QStringLiteral("org.freedesktop.login1"), &why)) {
        GTEST_SKIP() << qPrintable(why);
    }
    std::vector<std::string> notes;
    std::function<void()> poke;
    BluezSleepWatcher watcher([&] { notes.push_back("sleep"); if (poke) poke(); },
                              [&] { notes.push_back("wake"); if (poke) poke(); });
    ASSERT_TRUE(watcher.isListening());
    // logind sends PrepareForSleep with true before the machine sleeps and with false after it
    // wakes, so the two rounds must give sleep, then wake. The mock takes the signal's arguments
    // as a list, hence the list around the single bool.
    for (const bool start : {true, false}) {
        const QDBusMessage reply = MockSystemBus::call(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"),
            {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
             QVariant::fromValue(QVariantList{start})});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    }
    ASSERT_TRUE(waitUntil([&] { return notes.size() >= 2; }, poke));
    EXPECT_EQ(notes, (std::vector<std::string>{"sleep", "wake"}));
}

}  // namespace
}  // namespace kuldar::test
