#pragma once

// Writes one flash page of a first-generation robot in its bootloader: the version 1 page command
// (0x01/0x03, the page number byte, then the page's bytes) written in pieces to the command
// characteristic, a confirmation asked every 140 bytes, and the answer taken from the response
// characteristic. A page whose bytes are all 0xFF is not sent: the robot is asked whether its
// page is blank (0x01/0x05), and only when it is not is the page sent after all.
//
// Failures, all fatal: -400 the robot answered with an error, -401 no answer within 60 s (the
// robot is asked to disconnect), -402 robot unknown or not connected, -403 robot disconnected
// or a piece refused, -404 command or response characteristic missing, -405 no page number or
// a blank answer without its byte.
#include "firmware/steps/PageWriteStep.h"

namespace firmware_updater {

class V1WriteSTPageStep : public PageWriteStep {
public:
    static constexpr uint32_t initialAckInterval = 140;

    // pageBuffer: the page number, then the page's bytes.
    V1WriteSTPageStep(std::shared_ptr<CentralManager> centralManager, std::shared_ptr<kuldar::ApiProcessor> processor,
                      std::string peripheralName, Bytes pageBuffer);

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    bool isPageBlank() const;
    void encodePage();
    void askWhetherBlank(Peripheral& peripheral);
    void answered(const kuldar::DataParsedEventArgs& args) override;
    void refused(const kuldar::APICommandFailedEventArgs& args) override;

    Bytes pageBuffer_;
    bool blankQueryPending_ = false;
};

}  // namespace firmware_updater
