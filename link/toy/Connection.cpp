/*
 * Keeps the link state and forwards what a derived link reports to a delegate that may be null.
 * State changes pass through setState, which drops repeats before telling the delegate. Connecting
 * and disconnecting here only record and report the state; nothing in these functions touches the
 * platform.
 */
#include "link/toy/Connection.h"

#include "link/util/Log.h"

#include <utility>

namespace kuldar {

Connection::Connection(ConnectionDelegate* delegate, std::string discoveryString)
    : delegate_(delegate), discoveryString_(std::move(discoveryString))
{
}

Connection::~Connection() { delegate_ = nullptr; }

int32_t Connection::connect()
{
    // The delegate's result is dropped: connect returns 0 even when stateChanged answers -1.
    setState(Connecting);
    return 0;
}

int32_t Connection::disconnect()
{
    setState(Disconnecting);
    return 0;
}

int32_t Connection::sendShellData(const uint8_t* /*bytes*/, std::size_t /*length*/) { return -1; }

int32_t Connection::setState(int32_t state)
{
    if (state_.load() == state) {
        return 0;
    }
    // Stored before the delegate is told, so a delegate that reads the state or sets another
    // during the call works from the new value.
    state_.store(state);
    const auto address = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(delegate_));
    Log_infoF("setting new state: %d toy:0x%x", state, address);
    return delegate_ != nullptr ? delegate_->stateChanged(state) : 0;
}

void Connection::setMainAppCorrupt(bool corrupt)
{
    if (corrupt) {
        mainAppCorrupt_ = TriState::Yes;
        setState(MainAppCorrupt);
    } else {
        // The state stays as it is: after an earlier true it remains MainAppCorrupt until another
        // setState.
        mainAppCorrupt_ = TriState::No;
    }
}

void Connection::setInBootloader(bool inBootloader)
{
    inBootloader_ = inBootloader ? TriState::Yes : TriState::No;
}

void Connection::setInitFailed(bool failed)
{
    initFailed_ = failed ? TriState::Yes : TriState::No;
}

void Connection::apiWriteCompleted(bool success)
{
    if (delegate_ != nullptr) delegate_->apiWriteCompleted(success);
}

void Connection::handleAPIDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (delegate_ != nullptr) delegate_->handleAPIDataReceived(bytes, length);
}

void Connection::shellDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (delegate_ != nullptr) delegate_->shellDataReceived(bytes, length);
}

void Connection::dfuInfoDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (delegate_ != nullptr) delegate_->dfuInfoDataReceived(bytes, length);
}

}  // namespace kuldar
