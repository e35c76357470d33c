// The console lines waiting for the main thread: one delivery asked for per batch, and the
// oldest lines giving way, with their number told, when a program logs faster than the screen
// takes them.
#include "app/program/runtime/ProgramConsoleBuffer.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

TEST(ProgramConsoleBuffer, AsksForOneDeliveryPerBatchAndKeepsTheNewestLines)
{
    ProgramConsoleBuffer buffer;
    EXPECT_TRUE(buffer.add(QStringLiteral("log"), QStringLiteral("0")));
    for (int i = 1; i < int(ProgramConsoleBuffer::capacity) + 2; ++i)
        EXPECT_FALSE(buffer.add(QStringLiteral("log"), QString::number(i)));

    const ProgramConsoleLines taken = buffer.take();
    ASSERT_EQ(std::size_t(taken.size()), ProgramConsoleBuffer::capacity + 1);
    EXPECT_EQ(taken.first(), (ProgramConsoleLine{QStringLiteral("warn"), QStringLiteral("(2 earlier lines left out)")}));
    EXPECT_EQ(taken[1].text, QStringLiteral("2"));
    EXPECT_EQ(taken.last().text, QString::number(ProgramConsoleBuffer::capacity + 1));

    // Empty again: the next line asks for a delivery of its own, without the note.
    EXPECT_TRUE(buffer.take().isEmpty());
    EXPECT_TRUE(buffer.add(QStringLiteral("error"), QStringLiteral("late")));
    EXPECT_EQ(buffer.take(), (ProgramConsoleLines{{QStringLiteral("error"), QStringLiteral("late")}}));
}

}  // namespace
}  // namespace kuldar::test
