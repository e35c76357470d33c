#pragma once

// Writes one flash page of a newer robot's ST processor: the firmware device's page command
// (0x1D/0x01; the page number, two bytes most significant first, then the page's bytes) written
// in pieces to the API characteristic once its notifications are on, a confirmation asked each
// time the platform's byte budget is used up, and the answer with the command's own sequence
// number taken from the same characteristic. Version 2.1 robots get the command addressed to
// the ST processor (target 2). The page number is the first page number plus the page's index.
//
// Failures: -400 the robot answered with an error, -401 no answer within 5 s (not fatal: the
// enclosing group may try again), -402 robot unknown or not connected, -403 robot disconnected
// or a piece refused, -404 the API characteristic went missing; all but -401 fatal.
#include "firmware/steps/PageWriteStep.h"

namespace firmware_updater {

class VD1WriteSTPageStep : public PageWriteStep {
public:
    // The sequence number is not used: the page takes a fresh one each time it is performed.
    VD1WriteSTPageStep(std::shared_ptr<CentralManager> centralManager, std::shared_ptr<kuldar::ApiProcessor> processor,
                       std::string peripheralName, uint8_t sequenceNumber, Bytes page, uint16_t firstPage,
                       uint16_t pageIndex);
    ~VD1WriteSTPageStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void onDiscoveredCharacteristic(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onChangedOptions(Peripheral&, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void askForNotifications(Peripheral& peripheral, const Characteristic& api);
    void beforeLastPiece(const std::shared_ptr<Peripheral>& peripheral) override;
    void answered(const kuldar::DataParsedEventArgs& args) override;
    void refused(const kuldar::APICommandFailedEventArgs& args) override;
    void unsubscribeFrom(Peripheral& peripheral) override;

    Bytes page_;
    uint16_t pageNumber_;
};

}  // namespace firmware_updater
