/*
 * Answers both questions with none, whatever the arguments. Each answer is posted to the main
 * queue instead of being called directly, and moved into the task so that it outlives the call.
 */
#include "firmware/app/OfflineContentPackClient.h"

#include "link/platform/MainQueue.h"

namespace kuldar::firmware {

void OfflineContentPackClient::getHostedVersion(const std::string&, const std::string&, VersionAnswer answer) {
    MainQueue::shared().post([answer = std::move(answer)] { answer(std::nullopt); });
}

void OfflineContentPackClient::getFileUrl(const std::string&, const std::string&, const std::string&,
                                          FileAddressesAnswer answer) {
    MainQueue::shared().post([answer = std::move(answer)] { answer(std::nullopt); });
}

}  // namespace kuldar::firmware
