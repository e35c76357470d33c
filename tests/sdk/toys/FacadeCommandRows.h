#pragma once

// The command table of a one-processor toy class, checked row by row against a recording toy:
// each row's command is offered in the plain form only, has its command object, and (when the
// class offers an operation) sends exactly that command to the row's target. No command beyond
// the rows is offered.
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {

template <class Model>
struct FacadeCommandRow {
    std::string name;
    uint8_t device;
    uint8_t command;
    uint8_t target;
    // Calls the class's operation; none for a message the robot sends by itself. A plain function,
    // as in ToyCommandRow.
    void (*invoke)(Model&);
};

// Only a listener pair: the class has no operation for what the robot sends by itself.
template <class Model>
FacadeCommandRow<Model> listenerOnly(std::string name, uint8_t device, uint8_t command)
{
    return {std::move(name), device, command, KDRDefaultTarget, {}};
}

template <class Model>
void expectCommandTable(RecordingToy<Model>& toy, const std::vector<FacadeCommandRow<Model>>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(toy.supportsCommand(row.device, row.command, KDRToyCommandForm::plain));
        EXPECT_FALSE(toy.supportsCommand(row.device, row.command, KDRToyCommandForm::withTarget));
        EXPECT_NE(toy.commandObject(row.device, row.command), nullptr);
        if (!row.invoke) {
            continue;
        }
        row.invoke(toy);
        const auto sent = toy.takeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].device, row.device);
        EXPECT_EQ(sent[0].command, row.command);
        EXPECT_EQ(sent[0].target, row.target);
    }
    std::size_t offered = 0;
    for (int device = 0; device < 256; ++device) {
        for (int command = 0; command < 256; ++command) {
            offered += toy.supportsCommand(static_cast<uint8_t>(device), static_cast<uint8_t>(command)) ? 1 : 0;
        }
    }
    EXPECT_EQ(offered, rows.size());
}

}  // namespace kdr::test
