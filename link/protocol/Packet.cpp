/*
 * Keeps a packet's flags in step with its addresses and renders the packet as one line of text.
 */
#include "link/protocol/Packet.h"

#include "link/util/Hex.h"

#include <cstdio>
#include <utility>

namespace kuldar {

namespace {

// Lower-case hexadecimal, at least two digits.
void appendField(std::string& text, const char* label, uint32_t value)
{
    // A 32-bit value takes at most eight digits plus the terminator, so nothing is cut off.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(value));
    text += label;
    text += "=0x";
    text += digits;
    text += ';';
}

}  // namespace

Packet::Packet(uint8_t deviceId, uint8_t commandId, uint8_t sequence, uint32_t apiVersion,
               std::vector<uint8_t> data)
    : deviceId_(deviceId), commandId_(commandId), sequence_(sequence), apiVersion_(apiVersion),
      data_(std::move(data))
{
}

// The bit is set even for kNoAddress, and neither setter clears it; default flags 0x0a become
// 0x1a.
void Packet::setTargetId(uint8_t targetId)
{
    targetId_ = targetId;
    flags_ |= kFlagHasTarget;
}

void Packet::setSourceId(uint8_t sourceId)
{
    sourceId_ = sourceId;
    // Joins the bits already set: after setTargetId, 0x1a becomes 0x3a.
    flags_ |= kFlagHasSource;
}

std::string Packet::toString() const
{
    std::string text = "Packet<";
    appendField(text, "flags", flags_);
    appendField(text, "did", deviceId_);
    appendField(text, "cid", commandId_);
    appendField(text, "seq", sequence_);
    appendField(text, "apiVersion", apiVersion_);
    text += "data=[";
    text += bytesToHex(data_);
    text += "];>";
    return text;
}

}  // namespace kuldar
