#pragma once

// The rows of a toy class's table test: one per command of the model, each saying how the class
// is called, which device, command and target that reaches, in which form the class offers it,
// and the listener pair it has. The pair is named in the row, so a misspelt or missing pair, or
// one of another command, does not compile.
//
//     const std::vector<ToyCommandRow<Model>> rows{
//         TO_17(KDRSystemInfoGetBoardRevision, GetBoardRevisionResponse, 0x11, 3, getBoardRevision()),
//         CALLER(KDRSystemInfoGetMainAppVersion, GetMainAppVersionResponse, 0x11, 0, 0x12,
//                getMainAppVersionWithTarget(2)),
//         MESSAGE(KDRPowerWillSleepNotify, WillSleepNotifyAsync, 0x13, 25),
//     };
//     expectRowsOf(*toy, rows);
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/core/KDRToyCommandSupport.h"
#include "tests/sdk/support/CallCounter.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kdr::test::toys {

using bytes = std::vector<uint8_t>;
using frames = std::vector<uint16_t>;

template <class Model>
struct ToyCommandRow {
    using Toy = RecordingToy<Model>;

    const char* call;
    uint8_t device;
    uint8_t command;
    KDRToyCommandForm form;
    uint8_t target;                       // where the call goes; unused for a message
    // Plain functions rather than std::function: a table of a hundred rows would otherwise compile
    // a hundred type-erased wrappers of each.
    void (*invoke)(Toy&);                 // none for a message
    // Listens through the pair while the robot fails (device, command): how often it was heard.
    int (*heard)(Toy&, uint8_t, uint8_t);
};

// A listener of Cmd that counts what it hears.
template <class Cmd>
std::shared_ptr<typename Cmd::Listener> countingListener(int& heard)
{
    return Cmd::makeListener(CallCounter{&heard});
}

// Adds a listener through the toy's add<Pair>Listener, has the robot fail the command, removes
// the listener through remove<Pair>Listener and fails it again: a sound pair of the command at
// (device, command) hears one failure.
#define KDR_TEST_HEARD_THROUGH(Cmd, Pair)                                                          \
    [](auto& toy, uint8_t device, uint8_t command) {                                               \
        int heard = 0;                                                                             \
        const auto listener = countingListener<Cmd>(heard);                                        \
        toy.add##Pair##Listener(listener);                                                         \
        toy.fail(device, command, 6);                                                              \
        toy.remove##Pair##Listener(listener);                                                      \
        toy.fail(device, command, 6);                                                              \
        return heard;                                                                              \
    }

#define KDR_TEST_ROW(Cmd, Pair, device, command, form, target, ...)                                \
    {#__VA_ARGS__, device, command, KDRToyCommandForm::form, target,                               \
     [](auto& toy) { toy.__VA_ARGS__; }, KDR_TEST_HEARD_THROUGH(Cmd, Pair)}

// The plain operation, sent to processor 17, processor 18 or no particular one (255).
#define TO_17(Cmd, Pair, device, command, ...) KDR_TEST_ROW(Cmd, Pair, device, command, plain, 0x11, __VA_ARGS__)
#define TO_18(Cmd, Pair, device, command, ...) KDR_TEST_ROW(Cmd, Pair, device, command, plain, 0x12, __VA_ARGS__)
#define TO_ANY(Cmd, Pair, device, command, ...) KDR_TEST_ROW(Cmd, Pair, device, command, plain, 0xFF, __VA_ARGS__)
// The twin with the caller's target; the call gives a target and the row the one expected.
#define CALLER(Cmd, Pair, device, command, target, ...)                                            \
    KDR_TEST_ROW(Cmd, Pair, device, command, withTarget, target, __VA_ARGS__)
// A message the robot sends by itself, listed plain or in the form with the caller's target.
#define MESSAGE(Cmd, Pair, device, command)                                                        \
    {#Cmd, device, command, KDRToyCommandForm::plain, 0xFF, {}, KDR_TEST_HEARD_THROUGH(Cmd, Pair)}
#define MESSAGE_TO_ANY(Cmd, Pair, device, command)                                                 \
    {#Cmd, device, command, KDRToyCommandForm::withTarget, 0xFF, {}, KDR_TEST_HEARD_THROUGH(Cmd, Pair)}

// How many (device, command) pairs the toy's class offers in either form.
inline int supportedCommandCount(const KDRToy& toy)
{
    int count = 0;
    for (int device = 0; device < 256; ++device) {
        for (int command = 0; command < 256; ++command) {
            count += toy.supportsCommand(static_cast<uint8_t>(device), static_cast<uint8_t>(command)) ? 1 : 0;
        }
    }
    return count;
}

// Each row: the class offers the command in the row's form only, the call goes out once to the
// row's device, command and target (the plain form's table entry names that target too, for the
// controls), and the listener pair hears the command. Nothing beyond the rows is offered.
template <class Model>
void expectRowsOf(RecordingToy<Model>& toy, const std::vector<ToyCommandRow<Model>>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        const auto other = row.form == KDRToyCommandForm::plain ? KDRToyCommandForm::withTarget
                                                                : KDRToyCommandForm::plain;
        EXPECT_TRUE(toy.supportsCommand(row.device, row.command, row.form));
        EXPECT_FALSE(toy.supportsCommand(row.device, row.command, other));
        if (row.invoke) {
            row.invoke(toy);
            const auto sent = toy.takeSent();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(int(sent[0].device), int(row.device));
            EXPECT_EQ(int(sent[0].command), int(row.command));
            EXPECT_EQ(int(sent[0].target), int(row.target));
            if (row.form == KDRToyCommandForm::plain) {
                EXPECT_EQ(int(toy.commandSupport(row.device, row.command, row.form)->target), int(row.target));
            }
        }
        EXPECT_EQ(row.heard(toy, row.device, row.command), 1);
    }
    EXPECT_EQ(supportedCommandCount(toy), static_cast<int>(rows.size()));
}

}  // namespace kdr::test::toys
