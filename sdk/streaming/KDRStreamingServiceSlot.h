#pragma once

#include "sdk/streaming/KDRStreamingService.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One streaming slot of one robot processor: the services it can carry, by name, and those
// enabled in it, by service index (at most one per index). Its configuration payload tells the
// processor which services to stream under the slot's token. Every operation is quiet: what it
// refuses shows only in the supported and enabled services and in the payload. A slot takes no
// locks; its owner serialises the calls.
class KDRStreamingServiceSlot {
public:
    using Service = std::shared_ptr<const KDRStreamingService>;
    using ServicesByName = std::map<std::string, Service>;
    using ServicesById = std::map<uint16_t, Service>;

    static constexpr std::size_t maximumServices = 6;

    KDRStreamingServiceSlot(uint8_t token, uint8_t processor) : token_(token), processor_(processor) {}

    // A streaming-data notification names its slot in the low four bits of its token byte, so
    // tokens stay below 16.
    uint8_t token() const { return token_; }
    void setToken(uint8_t token) { token_ = token; }
    // The target of the processor that owns the slot, 17 or 18.
    uint8_t processor() const { return processor_; }
    void setProcessor(uint8_t processor) { processor_ = processor; }

    // Keeps the first service of a name, and at most six services.
    void addStreamingService(const Service& service);
    // The enabled services stay as they are.
    void removeStreamingService(const Service& service);
    // A name the slot does not support changes nothing; a service enabled under the same index
    // is replaced.
    void enableStreamingService(const std::string& name);
    void disableStreamingService(const std::string& name);
    void disableAllStreamingServices();

    bool hasEnabledStreamingServices() const { return !enabledStreamingServicesById_.empty(); }
    const ServicesByName& getSupportedStreamingServicesByName() const { return supportedStreamingServicesByName_; }
    // In ascending service index, the order in which the robot streams them.
    const ServicesById& getEnabledStreamingServicesById() const { return enabledStreamingServicesById_; }

    // Per enabled service in ascending index: the index as a big-endian 16-bit number and the code
    // of its data size. None, not an empty payload, when nothing is enabled.
    std::optional<std::vector<uint8_t>> getStreamingServicesConfiguration() const;

private:
    uint8_t token_;
    uint8_t processor_;
    ServicesByName supportedStreamingServicesByName_;
    ServicesById enabledStreamingServicesById_;
};
