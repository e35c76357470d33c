#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

// How wide each value of a streaming service is on the wire: the code the configuration payload
// carries for it, the name the decoder tells the sizes apart by, and the width of one value.
class KDRStreamingDataSize {
public:
    // The table holds every size under its code and under its name.
    using Key = std::variant<uint32_t, std::string>;
    using Table = std::map<Key, const KDRStreamingDataSize*>;

    KDRStreamingDataSize(uint8_t value, std::string name, uint8_t numberOfBytes)
        : value_(value), name_(std::move(name)), numberOfBytes_(numberOfBytes)
    {
    }

    uint8_t value() const { return value_; }
    const std::string& name() const { return name_; }
    uint8_t numberOfBytes() const { return numberOfBytes_; }

    // The three sizes "8bit", "16bit" and "32bit" (codes 0, 1, 2), made once for the whole
    // process; services refer to these entries without owning them.
    static const Table& getStreamingDataSizes();

private:
    uint8_t value_;
    std::string name_;
    uint8_t numberOfBytes_;
};
