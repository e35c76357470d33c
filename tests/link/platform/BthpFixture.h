/*
 * Runs the Bluetooth LE platform against a fake backend on a queue that the test drives by hand.
 * The platform hands its reports to recordBleReport, which appends them to one list shared by the
 * whole test program; a test acts, runs the queue and then reads that list. Since both the list
 * and the platform instance outlive a test, SetUp clears the one and resets the other. The queue
 * is installed before the platform is reset and taken away after the last reset.
 */
#pragma once

#include "FakeBleBackend.h"

#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuldar::test {

// One callback report of the Bluetooth LE platform, with its texts and bytes copied.
struct BleReport {
    int code;
    void* object;
    Bthp_CallbackArgs args;
    std::string discoveryString, serviceUuid, characteristicUuid;
    std::vector<std::uint8_t> bytes;
};

inline std::vector<BleReport>& bleReports() {
    static std::vector<BleReport> reports;
    return reports;
}

inline int recordBleReport(int code, void* object, const Bthp_CallbackArgs* args) {
    // The copied args keep the caller's pointers, so tests read texts and bytes from the members
    // beside them. A null pointer leaves its member empty.
    BleReport report{code, object, *args, {}, {}, {}, {}};
    if (args->discoveryString) report.discoveryString = args->discoveryString;
    if (args->serviceUuid) report.serviceUuid = args->serviceUuid;
    if (args->characteristicUuid) report.characteristicUuid = args->characteristicUuid;
    if (args->bytes) report.bytes.assign(args->bytes, args->bytes + args->length);
    bleReports().push_back(report);
    return 0;
}

inline std::vector<int> codesOf(const std::vector<BleReport>& reports) {
    std::vector<int> codes;
    for (const BleReport& report : reports) codes.push_back(report.code);
    return codes;
}

// The platform on virtual time over a fake backend that is powered on, with the recording
// callback installed and the first power report already delivered and forgotten.
class BthpTest : public ::testing::Test {
protected:
    static constexpr const char* kIdentifier = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    static constexpr const char* kService = "00010001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kCommand = "00010002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kResponse = "00010003-574F-4F20-4B75-6C6461722121";

    void SetUp() override {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        bleReports().clear();
        backend.knownIdentifiers.insert(kIdentifier);
        backend.services[kService] = {{kCommand, BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse},
                                      {kResponse, BleCharacteristic::Notify | BleCharacteristic::Read}};
        Bthp_installBackend(&backend);
        Bthp_setCallback(recordBleReport);
        // The first power report comes through the queue, so the queue must run before the list is
        // cleared, or the report would turn up in the test.
        queue.runUntilIdle();
        bleReports().clear();
    }

    void TearDown() override {
        // Reset comes while the queue and the backend, members of this object, still exist; the
        // platform instance lives on after them.
        BthPlatform::instance().resetForTesting();
        MainQueue::install(nullptr);
    }

    std::string discoveryString() const { return std::string("TX-1234/L-56/") + kIdentifier; }

    // A peripheral whose link is up and whose characteristics are discovered.
    void* connectedPeripheral() {
        void* peripheral = nullptr;
        EXPECT_EQ(Bthp_createPeripheral(&peripheral), 0);
        EXPECT_EQ(Bthp_connect(peripheral, discoveryString().c_str()), 0);
        queue.runUntilIdle();
        bleReports().clear();
        return peripheral;
    }

    ManualQueue queue;
    FakeBleBackend backend;
    LogCapture log;
};

}  // namespace kuldar::test
