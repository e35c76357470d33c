/*
 * Raises the codec's events in a way that lets the caller learn whether a callable destroyed the
 * codec meanwhile.
 */
#include "link/protocol/ApiProcessor.h"

namespace kuldar {

ApiProcessor::ApiProcessor() : alive_(std::make_shared<bool>(true)) {}

ApiProcessor::~ApiProcessor()
{
    *alive_ = false;
}

template <typename Args>
bool ApiProcessor::raiseGuarded(const Event<ApiProcessor, Args>& event, const Args& args)
{
    // The destructor clears the flag through alive_; this local share keeps the flag readable once
    // the codec is gone.
    const std::shared_ptr<bool> alive = alive_;
    event.raise(*this, args);
    return *alive;
}

bool ApiProcessor::raiseDataParsed(const DataParsedEventArgs& args)
{
    return raiseGuarded(DataParsed, args);
}

bool ApiProcessor::raiseProtocolErrorOccurred(const ProtocolErrorOccurredEventArgs& args)
{
    return raiseGuarded(ProtocolErrorOccurred, args);
}

bool ApiProcessor::raiseAPICommandFailed(const APICommandFailedEventArgs& args)
{
    return raiseGuarded(APICommandFailed, args);
}

}  // namespace kuldar
