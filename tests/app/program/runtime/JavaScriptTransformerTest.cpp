// The program transformer: the shipped script over the real engine, and fixture scripts for the
// answers the shipped one never gives.
#include "tests/app/program/runtime/RuntimeRig.h"

#include <QThreadPool>

namespace kuldar::test {
namespace {

// One answer from the load callback. `done` is kept apart from the rest because an answer may
// carry neither code nor message, as the throwing fixture shows, and would otherwise look like no
// answer at all.
struct Transformed {
    bool done = false;
    std::optional<QString> code;
    std::optional<QString> message;
    std::int64_t line = 0;
    std::int64_t column = 0;
};

class TransformerTest : public RuntimeTest {
protected:
    // Turns the callback-style load into a blocking call: the callback fills a local captured by
    // reference, and waitFor holds the method until `done` is set. The check inside is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    Transformed transform(JavaScriptTransformer& with, const QString& code)
    {
        Transformed result;
        with.load(code, [&](const std::optional<QString>& transformed, const std::optional<QString>& message,
                            std::int64_t line, std::int64_t column) {
            result = {true, transformed, message, line, column};
        });
        waitFor([&] { return result.done; });
        EXPECT_TRUE(result.done);
        return result;
    }
};

TEST_F(TransformerTest, AcceptedCodeIsWrappedAndItsPositionsMapBack)
{
    const Transformed result = transform(shippedTransformer(), QStringLiteral("var a = 1;\nvar b = 2;\n"));
    ASSERT_TRUE(result.code);
    EXPECT_TRUE(result.code->contains(QStringLiteral("var a = 1;\nvar b = 2;\n")));
    EXPECT_FALSE(result.message);
    // The fields start at 0, so -1 here proves that the callback itself delivered "no position"
    // along with the accepted code.
    EXPECT_EQ(result.line, -1);
    EXPECT_EQ(result.column, -1);

    // The wrapper puts one line above the code; its own lines map nowhere.
    EXPECT_EQ(shippedTransformer().originalPositionFor(2, 5), (std::array<std::int64_t, 2>{1, 5}));
    EXPECT_EQ(shippedTransformer().originalPositionFor(3, 9), (std::array<std::int64_t, 2>{2, 9}));
    EXPECT_EQ(shippedTransformer().originalPositionFor(1, 1), (std::array<std::int64_t, 2>{-1, -1}));
    EXPECT_EQ(shippedTransformer().originalPositionFor(40, 1), (std::array<std::int64_t, 2>{-1, -1}));

    // Clearing drops the mapping: the same position that gave {1, 5} above now gives {-1, -1}.
    shippedTransformer().clear();
    EXPECT_EQ(shippedTransformer().originalPositionFor(2, 5), (std::array<std::int64_t, 2>{-1, -1}));
}

// The warm-up before a first Start never takes the place of a user's program, whether it comes
// before the program's load or after it.
TEST_F(TransformerTest, AWarmUpLeavesTheUsersProgramAndItsPositions)
{
    for (const bool warmUpFirst : {true, false}) {
        // A fresh transformer for each order, so the second pass cannot succeed on state left by
        // the first.
        JavaScriptTransformer transformer(QStringLiteral(KQ_SOURCE_RESOURCES "/vm/transformer.bundle.js"));
        if (warmUpFirst) transformer.warmUp();
        const Transformed result = transform(transformer, QStringLiteral("var a = 1;\nvar b = 2;\n"));
        if (!warmUpFirst) transformer.warmUp();
        // Work still on the global pool must end before the checks; otherwise a late warm-up could
        // replace the program after they had passed.
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_TRUE(result.code) << warmUpFirst;
        EXPECT_TRUE(result.code->contains(QStringLiteral("var a = 1;\nvar b = 2;\n"))) << warmUpFirst;
        // With the warm-up last, `result` was filled before it began, so only this lookup can show
        // whether the loaded program is still in place.
        EXPECT_EQ(transformer.originalPositionFor(3, 9), (std::array<std::int64_t, 2>{2, 9})) << warmUpFirst;
    }
}

TEST_F(TransformerTest, SyntaxErrorsComeWithTheirMessageLineAndColumn)
{
    struct Case {
        const char* code;
        std::int64_t line;
        std::int64_t column;
        const char* message;
    };
    const Case cases[] = {
        {"var y = ;", 1, 9, "SyntaxError: Unexpected token ';'"},
        {"roll(0, 50, 1);\n\nsetMainLed({r: 255 g: 0});", 3, 20, "SyntaxError:"},
        {"function f() {\n  return 1;\n", 3, 1, "SyntaxError:"},
        {"let a = 1;\nlet a = 2;", 2, 5, "SyntaxError:"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.code);
        const Transformed result = transform(shippedTransformer(), QString::fromUtf8(one.code));
        EXPECT_FALSE(result.code);
        ASSERT_TRUE(result.message);
        // Only the beginning is compared, so the rows that give just "SyntaxError:" leave the rest
        // of the wording open.
        EXPECT_TRUE(result.message->startsWith(QLatin1String(one.message))) << result.message->toStdString();
        EXPECT_EQ(result.line, one.line);
        EXPECT_EQ(result.column, one.column);
    }
}

// A first program written without startProgram around its moves does not parse: the error says
// where a program's code goes, at the line that waits outside it.
TEST_F(TransformerTest, CodeOutsideStartProgramSaysWhereAProgramsCodeGoes)
{
    struct Case {
        const char* code;
        std::int64_t line;
    };
    // The expected line is that of the first await outside a function. Comments and blank lines
    // before it count, and the plain setMainLed call in the last row is not what gets refused.
    const Case refused[] = {
        {"await roll(0, 50, 1);", 1},
        {"// first\n\nawait roll(0, 50, 1);\nawait delay(1);", 3},
        {"setMainLed('#ff0000');\n\nawait roll(0, 50, 1);", 3},
    };
    for (const Case& one : refused) {
        SCOPED_TRACE(one.code);
        const Transformed result = transform(shippedTransformer(), QString::fromUtf8(one.code));
        EXPECT_FALSE(result.code);
        ASSERT_TRUE(result.message);
        EXPECT_TRUE(result.message->contains(QLatin1String("a program's code goes inside async function startProgram() { ... }")))
            << result.message->toStdString();
        EXPECT_EQ(result.line, one.line);
    }
    // The await is legal inside any async function, so an event handler passes without a
    // startProgram.
    const char* accepted[] = {
        "async function startProgram() {\n    await roll(0, 50, 1);\n}",
        "on('collision', async function () {\n    await speak('Ouch');\n});",
    };
    for (const char* code : accepted) EXPECT_TRUE(transform(shippedTransformer(), QString::fromUtf8(code)).code) << code;
}

// The leading "});" would end the wrapper's function and the trailing "(function () {" would give
// the wrapper's own ending something to close, so this text balances only when pasted between the
// two halves.
TEST_F(TransformerTest, CodeCannotBreakOutOfTheWrapper)
{
    // As one piece the text would close the wrapper and run on its own: it must not parse.
    const Transformed result = transform(shippedTransformer(), QStringLiteral("}); escaped(); (function () {"));
    EXPECT_FALSE(result.code);
    EXPECT_TRUE(result.message);
}

TEST_F(TransformerTest, AnswersWithoutMembersGiveMinusOne)
{
    JavaScriptTransformer partial(runtimeFixture("partial-transformer.js"));
    const Transformed rejected = transform(partial, QStringLiteral("anything"));
    EXPECT_FALSE(rejected.code);
    // Comparing the optional directly also fails if the message is absent, so no separate check is
    // needed.
    EXPECT_EQ(rejected.message, QStringLiteral("cannot transform"));
    EXPECT_EQ(rejected.line, -1);
    EXPECT_EQ(rejected.column, -1);
    EXPECT_EQ(partial.originalPositionFor(3, 4), (std::array<std::int64_t, 2>{103, -1}));

    JavaScriptTransformer throwing(runtimeFixture("throwing-transformer.js"));
    const Transformed raised = transform(throwing, QStringLiteral("anything"));
    EXPECT_FALSE(raised.code);
    // A script that throws still gets its load answered, but without a message; transform returns
    // because `done` was set.
    EXPECT_FALSE(raised.message);
    EXPECT_EQ(raised.line, -1);
    EXPECT_EQ(raised.column, -1);
    throwing.clear();
    EXPECT_EQ(throwing.originalPositionFor(3, 4), (std::array<std::int64_t, 2>{-1, -1}));
}

TEST_F(TransformerTest, AMissingOrBrokenScriptSaysSoAtEveryLoad)
{
    // Constructing with a path that does not exist raises nothing here; the failure arrives as the
    // message of the load.
    JavaScriptTransformer missing(runtimeFixture("no-such-transformer.js"));
    const Transformed fromMissing = transform(missing, QStringLiteral("var a;"));
    EXPECT_FALSE(fromMissing.code);
    ASSERT_TRUE(fromMissing.message);
    EXPECT_TRUE(fromMissing.message->contains(QLatin1String("could not be read"))) << fromMissing.message->toStdString();

    // This file can be read but defines no Transformer, which must give a different message from
    // an unreadable one.
    JavaScriptTransformer withoutTransformer(runtimeFixture("empty-canvas.js"));
    const Transformed fromEmpty = transform(withoutTransformer, QStringLiteral("var a;"));
    ASSERT_TRUE(fromEmpty.message);
    EXPECT_TRUE(fromEmpty.message->contains(QLatin1String("does not define Transformer")));
    // With no transformer to ask, a position lookup still answers with the usual pair of -1.
    EXPECT_EQ(withoutTransformer.originalPositionFor(1, 1), (std::array<std::int64_t, 2>{-1, -1}));
}

}  // namespace
}  // namespace kuldar::test
