/*
 * Keeps a slot's services in two maps: the supported ones by name and the enabled ones by index.
 * Enabling looks a name up in the first and shares that service with the second, and the payload
 * is built from the second alone.
 */
#include "sdk/streaming/KDRStreamingServiceSlot.h"

void KDRStreamingServiceSlot::addStreamingService(const Service& service)
{
    // The limit is checked before the name, so a slot that holds six services refuses every
    // further one.
    if (!service || supportedStreamingServicesByName_.size() >= maximumServices) {
        return;
    }
    supportedStreamingServicesByName_.emplace(service->name(), service);
}

void KDRStreamingServiceSlot::removeStreamingService(const Service& service)
{
    if (service) {
        supportedStreamingServicesByName_.erase(service->name());
    }
}

void KDRStreamingServiceSlot::enableStreamingService(const std::string& name)
{
    const auto found = supportedStreamingServicesByName_.find(name);
    if (found != supportedStreamingServicesByName_.end()) {
        enabledStreamingServicesById_.insert_or_assign(found->second->index(), found->second);
    }
}

void KDRStreamingServiceSlot::disableStreamingService(const std::string& name)
{
    const auto found = supportedStreamingServicesByName_.find(name);
    if (found != supportedStreamingServicesByName_.end()) {
        enabledStreamingServicesById_.erase(found->second->index());
    }
}

void KDRStreamingServiceSlot::disableAllStreamingServices()
{
    enabledStreamingServicesById_.clear();
}

std::optional<std::vector<uint8_t>> KDRStreamingServiceSlot::getStreamingServicesConfiguration() const
{
    if (enabledStreamingServicesById_.empty()) {
        return std::nullopt;
    }
    std::vector<uint8_t> configuration;
    for (const auto& [index, service] : enabledStreamingServicesById_) {
        // Three bytes per service, high index byte first: index 0x0102 with the "16bit" size (code
        // 1) becomes 01 02 01.
        configuration.push_back(static_cast<uint8_t>(index >> 8));
        configuration.push_back(static_cast<uint8_t>(index & 0xFF));
        configuration.push_back(service->dataSize().value());
    }
    return configuration;
}
