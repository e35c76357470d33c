/*
 * Runs the classic Bluetooth platform against a fake accessory service on a queue that the test
 * drives by hand. Reports reach recordClassicReport, which copies them into one list shared by the
 * whole test program, and tests read it after running the queue. SetUp resets the platform and
 * empties the list because both outlive a test.
 */
#pragma once

#include "FakeClassicBackend.h"

#include "link/platform/BtPlatform.h"
#include "link/platform/Btp.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuldar::test {

struct ClassicReport {
    int code;
    void* object;
    Btp_CallbackArgs args;
    std::string discoveryString;
    std::vector<std::uint8_t> bytes;
};

inline std::vector<ClassicReport>& classicReports() {
    static std::vector<ClassicReport> reports;
    return reports;
}

inline int recordClassicReport(int code, void* object, const Btp_CallbackArgs* args) {
    // The args are copied with their pointers as they are; the text and bytes that a test may read
    // later are the copies made below.
    ClassicReport report{code, object, *args, {}, {}};
    if (args->discoveryString) report.discoveryString = args->discoveryString;
    if (args->bytes) report.bytes.assign(args->bytes, args->bytes + args->length);
    classicReports().push_back(report);
    return 0;
}

inline std::vector<int> codesOf(const std::vector<ClassicReport>& reports) {
    std::vector<int> codes;
    for (const ClassicReport& report : reports) codes.push_back(report.code);
    return codes;
}

// The classic platform on virtual time over a fake accessory service holding one robot.
class BtpTest : public ::testing::Test {
protected:
    static constexpr const char* kAddress = "00:11:22:33:44:55";
    static constexpr const char* kDiscoveryString = "Robot/B/00:11:22:33:44:55;";

    void SetUp() override {
        MainQueue::install(&queue);
        BtPlatform::instance().resetForTesting();
        classicReports().clear();
        // The robot protocol stands second on purpose of the lookup: a connect has to search the
        // list by name, as taking the first entry would pick the wrong one.
        backend.accessories = {{"Robot", "R-1", kAddress, {"com.other.protocol", "com.velmont.robotprotocol"}}};
        Btp_installBackend(&backend);
        Btp_setCallback(recordClassicReport);
    }

    void TearDown() override {
        BtPlatform::instance().resetForTesting();
        MainQueue::install(nullptr);
    }

    // A peripheral with an open session to the robot; its status report is forgotten.
    void* connectedPeripheral() {
        void* peripheral = nullptr;
        EXPECT_EQ(Btp_createPeripheral(&peripheral), 0);
        // The result 0 means that the attempt was taken; the session opens when the queue runs.
        EXPECT_EQ(Btp_connect(peripheral, kDiscoveryString), 0);
        queue.runUntilIdle();
        classicReports().clear();
        return peripheral;
    }

    // Keeps the order of arrival and leaves out other peripherals and other codes. In the session
    // tests 1 stands for opened, 2 for closed and 3 for failed.
    std::vector<int> statusesOf(void* peripheral) const {
        std::vector<int> statuses;
        for (const ClassicReport& report : classicReports()) {
            if (report.code == Btp_OpPeripheralStatus && report.object == peripheral) statuses.push_back(report.args.status);
        }
        return statuses;
    }

    ManualQueue queue;
    FakeClassicBackend backend;
    LogCapture log;
};

}  // namespace kuldar::test
