#pragma once

// Page bootloader updates as the host runs them: creates through fwu_ with the image file's
// path, on the real platforms over simulated robots that take the configured first-generation
// unlock code, run to their end on virtual time, with an action at a chosen moment (a link
// dropped once the engine logged a line). Tests say how their robot is made and created for.
#include "firmware/strategies/V1Bootloader.h"
#include "link/init/LinkConfiguration.h"
#include "link/platform/sim/SimRobot.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/firmware/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {

class PageUpdateFixture : public FrontFixture {
protected:
    static constexpr std::size_t kPage = v1_bootloader::pageSize;

    // A fault the robot meets during an update.
    struct PageFault {
        const char* label;
        std::function<void(kuldar::SimRobot&)> arm;  // before the update
        const char* line;                            // the link drops once it is logged; empty: no drop
        int code;
        // A page left unanswered was still stored: the robot takes the pages it has for a whole
        // image once the link closes (its protocol has no end marker).
        bool leftInBootloader = true;
    };

    PageUpdateFixture()
    {
        kuldar::LinkConfiguration configuration;
        configuration.setUnlockCode(kuldar::LinkConfiguration::UnlockCode::FirstGeneration, unlockCode());
        configuration.setScrambleMask(0x5C);
        kuldar::LinkConfiguration::install(configuration);
        world->setUnlockCodes({unlockCode(), {}, {}});
    }

    ~PageUpdateFixture() override { kuldar::LinkConfiguration::install(kuldar::LinkConfiguration()); }

    // A robot of the test's model, in range.
    virtual std::shared_ptr<kuldar::SimRobot> freshRobot() = 0;
    // The create of an update of `robot` with the image.
    virtual std::string create(const Bytes& image) = 0;

    static Bytes unlockCode() { return {0x52, 0x17, 0x3C, 0x44, 0x09}; }

    // Bytes that tell their pages apart: no two pages of the same image are alike.
    static Bytes firmware(std::size_t size, uint8_t first = 3)
    {
        Bytes bytes(size);
        std::iota(bytes.begin(), bytes.end(), first);
        for (std::size_t i = 0; i < size; i += kPage) {
            bytes[i] = static_cast<uint8_t>(i / kPage);
        }
        return bytes;
    }

    // The create of the type for the robot: "name" or, for "classic", "mac".
    std::string createText(const std::string& type, const std::string& identityKey, const std::string& identity,
                           const Bytes& image)
    {
        return "f:create(type=" + type + ";" + identityKey + "=" + identity +
               ";v1binpath=" + files.write("image" + std::to_string(updates) + ".bin", image) + ";)";
    }

    // Creates and starts an update, runs it to its end (doing `act` once the engine logged
    // `line`), destroys it and gives the robot time to restart. The report that ended it; every
    // text the engine sent on the way is in `sentDuringRun`.
    std::string runUpdate(const std::string& create, const std::string& line = {},
                          const std::function<void()>& act = {})
    {
        EXPECT_EQ(handle(create), 0);
        const std::string id = std::to_string(updates++);
        EXPECT_EQ(handle("f:start(id=" + id + ";)"), 0);
        sentDuringRun.clear();
        bool acted = line.empty();
        std::string end;
        for (int tick = 0; tick < 3000 && end.empty(); ++tick) {
            hostPump(100ms);
            if (!acted && loggedInfo(line)) {
                acted = true;
                act();
            }
            for (std::string& text : takeSent()) {
                if (text.rfind("f:succeeded", 0) == 0 || text.rfind("f:failed", 0) == 0) {
                    end = text;
                }
                sentDuringRun.push_back(std::move(text));
            }
        }
        EXPECT_TRUE(acted) << line;
        EXPECT_EQ(handle("f:destroy(id=" + id + ";)"), 0);
        hostPump(1s);
        takeSent();
        return end;
    }

    // The progress values the last run reported, in order.
    std::vector<double> progressOfRun() const
    {
        std::vector<double> values;
        const std::string marker = "value=";
        for (const std::string& text : sentDuringRun) {
            if (text.rfind("f:progress(", 0) == 0) {
                values.push_back(std::strtod(text.c_str() + text.find(marker) + marker.size(), nullptr));
            }
        }
        return values;
    }

    void expectProgressRising(std::size_t atLeast) const
    {
        const std::vector<double> values = progressOfRun();
        ASSERT_GE(values.size(), atLeast);
        EXPECT_EQ(values.front(), 0.0);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_GT(values.back(), 0.9);
        EXPECT_LT(values.back(), 1.0);
    }

    static std::string succeeded(int id) { return "f:succeeded(id=" + std::to_string(id) + ";)"; }
    static std::string failed(int code, int id)
    {
        return "f:failed(errorcode=" + std::to_string(code) + ";id=" + std::to_string(id) + ";)";
    }

    // The robot restarted into the image: its flash holds the image's pages from the first
    // page number on.
    static void expectRunsTheImage(kuldar::SimRobot& robot, const Bytes& image, uint8_t firstPage)
    {
        EXPECT_EQ(robot.application(), kuldar::SimApplication::Main);
        EXPECT_FALSE(robot.isRestarting());
        EXPECT_FALSE(robot.v1Bootloader().isReflashing());
        const auto& flash = robot.v1Bootloader().pages();
        const std::vector<Bytes> pages = chunkBytes(image, kPage);
        ASSERT_EQ(flash.size(), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto page = flash.find(static_cast<uint16_t>(firstPage + i));
            ASSERT_NE(page, flash.end()) << i;
            EXPECT_EQ(page->second, pages[i]) << i;
        }
    }

    // The robot's answers before that one go out, that one is lost.
    static void loseAnswer(kuldar::SimRobot& robot, int answer)
    {
        robot.faults().spareAnswers = answer - 1;
        robot.faults().dropAnswers = 1;
    }

    // Each fault, on a robot of its own, ends the update with its code; no page is written after
    // it (the image's last page is missing), the robot waits in its bootloader, and the next
    // update completes it.
    void expectEachFaultCompletedByTheNextUpdate(const std::vector<PageFault>& faults, const Bytes& image,
                                                 uint8_t firstPage)
    {
        const auto lastPage = static_cast<uint16_t>(firstPage + chunkBytes(image, kPage).size() - 1);
        for (const PageFault& fault : faults) {
            SCOPED_TRACE(fault.label);
            robot = freshRobot();
            fault.arm(*robot);
            log.clear();
            const int id = updates;
            EXPECT_EQ(runUpdate(create(image), fault.line, [this] { robot->dropLink(); }), failed(fault.code, id));
            EXPECT_EQ(robot->application() != kuldar::SimApplication::Main, fault.leftInBootloader);
            EXPECT_EQ(robot->v1Bootloader().pages().count(lastPage), 0U);
            EXPECT_FALSE(robot->isLinked());

            EXPECT_EQ(runUpdate(create(image)), succeeded(id + 1));
            expectRunsTheImage(*robot, image, firstPage);
        }
    }

    // An image of that many pages is the longest taken: one byte more is refused at create, as
    // is an empty image.
    void expectLongestImageOf(std::size_t pages)
    {
        for (const std::size_t size : {pages * kPage + 1, std::size_t{0}}) {
            EXPECT_EQ(routeResultOf(create(firmware(size))), -303) << size;
            EXPECT_EQ(takeSent(), Strings{"f:failed(id=-1;)"});
        }
        EXPECT_EQ(routeResultOf(create(firmware(pages * kPage))), 0);
        EXPECT_EQ(takeSent(), Strings{"f:created(id=0;)"});
        EXPECT_EQ(handle("f:destroy(id=0;)"), 0);
    }

    std::shared_ptr<kuldar::SimRobot> robot;
    ImageFiles files;
    Strings sentDuringRun;
    int updates = 0;
};

}  // namespace firmware_updater::test
