/*
 * Runs an API exchange by standing in as the connection's delegate between beginExchange and
 * endExchange. Received bytes go through the codec, whose events come back to dataParsed and
 * commandFailed and from there to the subclass. Each write starts a wait for the answer, replacing
 * the one before. The exchange ends through finish, fail or the wait's own callback. Calls out of
 * the step may destroy it, so code that goes on afterwards first checks a local copy of alive_.
 */
#include "link/init/ApiExchangeStep.h"

#include "link/util/Log.h"

#include <utility>

namespace kuldar {

ApiExchangeStep::ApiExchangeStep(std::shared_ptr<Connection> connection,
                                 std::unique_ptr<ApiProcessor> codec, std::string logPrefix,
                                 std::string apiDataLine, std::string name)
    : connection_(std::move(connection)),
      codec_(std::move(codec)),
      logPrefix_(std::move(logPrefix)),
      apiDataLine_(std::move(apiDataLine)),
      name_(std::move(name)),
      alive_(std::make_shared<bool>(true))
{
}

ApiExchangeStep::~ApiExchangeStep()
{
    *alive_ = false;
    // Without this the connection would keep a pointer to the destroyed step when an exchange is
    // cut short.
    endExchange();
}

int32_t ApiExchangeStep::stateChanged(int32_t state)
{
    // The copy outlives the step, which the replaced delegate may destroy while handling the
    // state. That delegate hears of the state first, and its result is the one returned.
    const std::shared_ptr<bool> alive = alive_;
    const int32_t result = replaced_ != nullptr ? replaced_->stateChanged(state) : 0;
    if (*alive && exchanging_ &&
        (state == Connection::Disconnected || state == Connection::Failed)) {
        linkLost(state);
    }
    return result;
}

// A failed write while a command of the exchange is out: the robot never got it, so no answer
// will come unless it goes out again.
void ApiExchangeStep::apiWriteCompleted(bool success)
{
    const std::shared_ptr<bool> alive = alive_;
    if (replaced_ != nullptr) replaced_->apiWriteCompleted(success);
    // A failed write matters only while an answer is awaited; otherwise there is no command to
    // send again.
    if (!*alive || !exchanging_ || success || !answer_.isWaiting()) return;
    if (!answer_.retry("the write failed")) fail("Write failed");
}

// API bytes are not passed on to the replaced delegate, and those arriving outside an exchange are
// dropped.
void ApiExchangeStep::handleAPIDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (!exchanging_) {
        return;
    }
    logInfo(apiDataLine_);
    codec_->feed(std::vector<uint8_t>(bytes, bytes + length));  // may destroy this step
}

void ApiExchangeStep::shellDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (replaced_ != nullptr) replaced_->shellDataReceived(bytes, length);
}

void ApiExchangeStep::dfuInfoDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (replaced_ != nullptr) replaced_->dfuInfoDataReceived(bytes, length);
}

void ApiExchangeStep::beginExchange()
{
    // Must be read before setDelegate. Beginning again during an exchange would store the step as
    // its own replaced delegate, and forwarded calls would then recurse without end.
    replaced_ = connection_->delegate();
    connection_->setDelegate(this);
    exchanging_ = true;
    codec_->DataParsed.subscribe(this, &ApiExchangeStep::dataParsed);
    codec_->APICommandFailed.subscribe(this, &ApiExchangeStep::commandFailed);
}

void ApiExchangeStep::endExchange()
{
    if (!exchanging_) {
        return;
    }
    // Cleared first, so a nested call returns at once and late codec events are ignored.
    exchanging_ = false;
    answer_.stop();
    codec_->DataParsed.unsubscribe(this, &ApiExchangeStep::dataParsed);
    codec_->APICommandFailed.unsubscribe(this, &ApiExchangeStep::commandFailed);
    // If someone else has become the delegate meanwhile, their place is left alone.
    if (connection_->delegate() == this) {
        connection_->setDelegate(replaced_);
    }
    replaced_ = nullptr;
}

void ApiExchangeStep::finish(int32_t code, const std::function<void(Connection&)>& record)
{
    stopWaiting();
    // The delegate is given back before record runs, so a state change caused by a finding reaches
    // the robot object and not this step.
    endExchange();
    const std::shared_ptr<bool> alive = alive_;
    if (record) {
        // Keeps the connection alive through record even if the step, and its own reference, are
        // destroyed there.
        const std::shared_ptr<Connection> connection = connection_;
        record(*connection);  // a finding may reach the robot object as a state change
    }
    if (*alive) {
        markDoneAsync(code);
    }
}

// The wait starts once the link has taken the frame: a write the link fails on the spot is not
// one the step waits on.
int32_t ApiExchangeStep::write(const std::vector<uint8_t>& frame, Repeat repeat)
{
    answer_.stop();
    const std::shared_ptr<bool> alive = alive_;
    const int32_t result = connection_->writeApiData(frame.data(), frame.size());
    // The write itself may have ended the exchange or destroyed the step; a wait must not start
    // then.
    if (*alive && result >= 0 && exchanging_) {
        RobotWait::Repeat again;
        if (repeat == Repeat::Allowed) {
            // Holds its own copy of the frame and writes straight to the connection, because
            // write() would stop the very wait that is asking again. With Repeat::Never the
            // function stays empty.
            again = [this, frame] { return connection_->writeApiData(frame.data(), frame.size()) >= 0; };
        }
        // The callback only gives the connection back; it does not go through finish, so it
        // records and reports nothing itself.
        answer_.start(
            *this, *connection_, name_,
            [this] {
                stopWaiting();
                endExchange();
            },
            RobotWait::kLimit, std::move(again));
    }
    return result;
}

bool ApiExchangeStep::writeOrFail(const std::vector<uint8_t>& frame, Repeat repeat)
{
    const int32_t result = write(frame, repeat);
    if (result >= 0) {
        return true;
    }
    // The step may be gone after this, so a caller that gets false must return without touching
    // it.
    fail("Write refused: " + std::to_string(result));
    return false;
}

void ApiExchangeStep::logInfo(const std::string& text) const
{
    Log_info((logPrefix_ + text).c_str());
}

void ApiExchangeStep::logError(const std::string& text) const
{
    Log_error((logPrefix_ + text).c_str());
}

void ApiExchangeStep::dataParsed(ApiProcessor& /*codec*/, const DataParsedEventArgs& packet)
{
    if (exchanging_) onDataParsed(packet);
}

void ApiExchangeStep::commandFailed(ApiProcessor& /*codec*/,
                                    const APICommandFailedEventArgs& failure)
{
    if (exchanging_) onCommandFailed(failure);
}

void ApiExchangeStep::linkLost(int32_t state)
{
    fail("Link lost during the exchange, state " + std::to_string(state));
}

void ApiExchangeStep::fail(const std::string& why)
{
    logError(why);
    finish(kInitStepFailed, [](Connection& connection) { connection.setInitFailed(true); });
}

}  // namespace kuldar
