#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/protocol/ApiProcessor.h"
#include "link/toy/Connection.h"
#include "link/toy/ConnectionDelegate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {

// Base of the steps that talk to the robot in API commands. While the exchange runs the step
// takes the robot object's place as the connection's delegate, so that the robot's API bytes
// reach the step's own codec; everything else the link reports (state changes, write
// completions, shell and DFU bytes) is passed on to the delegate it replaced. A command whose
// write fails, or that the robot does not answer in time (its answer lost or spoilt on the
// radio), goes out again as RobotWait allows, unless the step marks it as one that must not be
// repeated. A link that goes down, and a command still failing or unanswered after that, end
// the exchange as failed, with initialisation failed recorded. The replaced delegate always gets
// its place back: when the step ends, and when it is destroyed before that.
//
// Main queue only.
class ApiExchangeStep : public InitStep, public ConnectionDelegate {
public:
    ~ApiExchangeStep() override;

    int32_t stateChanged(int32_t state) override;
    void apiWriteCompleted(bool success) override;
    void handleAPIDataReceived(const uint8_t* bytes, std::size_t length) override;
    void shellDataReceived(const uint8_t* bytes, std::size_t length) override;
    void dfuInfoDataReceived(const uint8_t* bytes, std::size_t length) override;

    // While true the step holds the connection's delegate.
    bool isExchanging() const { return exchanging_; }

protected:
    // logPrefix starts every line the step writes; apiDataLine is written for received bytes;
    // name stands for the step in the line of a robot that does not answer.
    ApiExchangeStep(std::shared_ptr<Connection> connection, std::unique_ptr<ApiProcessor> codec,
                    std::string logPrefix, std::string apiDataLine, std::string name);

    Connection& connection() { return *connection_; }
    ApiProcessor& codec() { return *codec_; }

    // Takes the delegate's place and starts listening to the codec.
    void beginExchange();
    // Gives the connection back; nothing when the exchange is not running.
    void endExchange();
    // Ends the exchange, lets `record` set findings on the connection, then reports `code`.
    // Must be the step's last action: the report may destroy it.
    void finish(int32_t code, const std::function<void(Connection&)>& record = {});

    // Whether a command may go out again when its write fails or its answer does not come.
    enum class Repeat { Allowed, Never };

    // Writes a command of the exchange; once the link has taken it, the robot's answer is waited
    // for, for RobotWait's limit at most, asking again as RobotWait allows.
    int32_t write(const std::vector<uint8_t>& frame, Repeat repeat = Repeat::Allowed);
    // Writes a later command of the exchange; a refused write fails the step, with initialisation
    // failed recorded (last action then). Returns false when it did.
    bool writeOrFail(const std::vector<uint8_t>& frame, Repeat repeat = Repeat::Allowed);
    // Sends the command waited on again, for a subclass with a wait of its own; false when it
    // may not (RobotWait::retry).
    bool askAgain(const char* why) { return answer_.retry(why); }

    void logInfo(const std::string& text) const;
    void logError(const std::string& text) const;

    virtual void onDataParsed(const DataParsedEventArgs& packet) = 0;
    virtual void onCommandFailed(const APICommandFailedEventArgs& failure) = 0;
    // Stops whatever the subclass waits on besides the robot; called when the exchange ends.
    virtual void stopWaiting() {}

private:
    void dataParsed(ApiProcessor& codec, const DataParsedEventArgs& packet);
    void commandFailed(ApiProcessor& codec, const APICommandFailedEventArgs& failure);
    void linkLost(int32_t state);
    // Ends the exchange as failed with initialisation failed recorded (last action).
    void fail(const std::string& why);

    std::shared_ptr<Connection> connection_;
    std::unique_ptr<ApiProcessor> codec_;
    const std::string logPrefix_;
    const std::string apiDataLine_;
    const std::string name_;
    RobotWait answer_;
    ConnectionDelegate* replaced_ = nullptr;
    bool exchanging_ = false;
    // Cleared by the destructor, looked at after calls that may destroy the step.
    std::shared_ptr<bool> alive_;
};

}  // namespace kuldar
