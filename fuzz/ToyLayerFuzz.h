#pragma once

// What the toy layer's fuzz targets share: the robot side on virtual time with its logs dropped,
// made once per process (a fresh core per input would cost more than the input itself), one toy
// of every model the toy box makes, and a reader of the input that never runs past its end.
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietToyLayer.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRToy.h"
#include "sdk/toybox/KDRToyModelFactory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kuldar::fuzz {

// The input, read front to back; what lies past its end reads as zeros.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::vector<uint8_t> bytes(std::size_t count)
    {
        const std::size_t taken = std::min(count, size_ - std::min(at_, size_));
        std::vector<uint8_t> out(data_ + at_, data_ + at_ + taken);
        at_ += taken;
        return out;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Logs off and a virtual-time main queue, for the process.
inline ManualQueue& quietRobotSide()
{
    static ManualQueue* const queue = [] {
        silenceToyLayerLogs();
        auto* made = new ManualQueue;  // lives as long as the process
        MainQueue::install(made);
        return made;
    }();
    return *queue;
}

// One toy of each model class, the classic ball robot's included, made once. Their native
// handle names no robot of the core: what they send goes nowhere, and what they hear comes from
// the input.
inline const std::vector<std::shared_ptr<KDRToy>>& toysOfEveryModel()
{
    static const std::vector<std::shared_ptr<KDRToy>> toys = [] {
        quietRobotSide();
        static int handle;
        const KDRToyModelFactory factory = KDRToyModelFactory::standard();
        std::vector<std::shared_ptr<KDRToy>> made;
        for (int32_t type = 0; type <= 64; ++type) {
            if (const auto* model = factory.modelForType(type)) {
                made.push_back(model->create(&handle, KDRDiscoveryInfo("XX-0001", static_cast<KDRToyType>(type),
                                                                       "identifier", -50)));
            }
        }
        if (const auto* classic = factory.classicModel()) {
            made.push_back(classic->create(&handle, KDRDiscoveryInfo("Kuldar-0001", KDRToyTypeKuldar, "id", -50)));
        }
        return made;
    }();
    return toys;
}

// One report of the robot as the core hands it to a toy: an answer or a message with its
// payload, or a failure code.
struct Report {
    uint8_t device = 0;
    uint8_t command = 0;
    uint8_t source = 0;
    bool failed = false;
    uint8_t code = 0;
    std::vector<uint8_t> payload;
};

// Reads one report: kind (bit 0: a failure), source, then for a failure its code, else a length
// byte and that many payload bytes. Device and command are the caller's.
inline Report readReport(FuzzInput& input, uint8_t device, uint8_t command)
{
    Report report;
    report.device = device;
    report.command = command;
    report.failed = (input.byte() & 1) != 0;
    report.source = input.byte();
    if (report.failed) {
        report.code = input.byte();
    } else {
        report.payload = input.bytes(input.byte());
    }
    return report;
}

inline void deliver(KDRToy& toy, const Report& report)
{
    if (report.failed) {
        toy.APICommandFailedWithObject(toy.nativeToy(), report.device, report.command, report.code, report.source);
    } else {
        toy.APIResponseReceivedWithObject(toy.nativeToy(), report.device, report.command, report.payload,
                                          report.source);
    }
}

}  // namespace kuldar::fuzz
