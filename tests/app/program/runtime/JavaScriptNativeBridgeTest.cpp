// _Native: the time slice, the program's exit, and sounds and speech on the computer, which play
// only while the program executes and always end in onNativeAudioFinished.
#include "tests/app/program/runtime/RuntimeRig.h"

namespace kuldar::test {
namespace {

class NativeBridgeTest : public RuntimeTest {
protected:
    // A loaded, executing program whose collision handler runs the given code.
    JavaScriptController& onCollision(const QString& code)
    {
        JavaScriptController& controller = make();
        startLoaded(controller, QStringLiteral("_Canvas.onEvent = function () { %1 };").arg(code));
        controller.setProgramExecuting(true);
        controller.collisionDetected();
        return controller;
    }
};

TEST_F(NativeBridgeTest, TheTimeSliceIs30AndExitAsksForTheStop)
{
    onCollision(QStringLiteral("log('program:slice ' + _Native.getTimeSlice()); _Native.exitProgram();"));
    waitForReport(QStringLiteral("doStop"));
    EXPECT_TRUE(console.contains(QStringLiteral("program:slice 30")));
    // The delegate stops the run on it.
    EXPECT_EQ(delegate.reports, (QStringList{"didStart", "doStop"}));
}

TEST_F(NativeBridgeTest, NothingPlaysWhileNoProgramExecutes)
{
    JavaScriptController& controller = make();
    // Both requests reach the main queue before the report of the load behind them.
    startLoaded(controller, QStringLiteral("_Native.playSound('beep');\n_Native.speak('hello');"));
    EXPECT_TRUE(effects->files.isEmpty());
    EXPECT_TRUE(speech->spoken.isEmpty());
    EXPECT_EQ(canvasCalls(), QStringList{"load"});
}

TEST_F(NativeBridgeTest, ASoundEndsInTheProgramsCompletion)
{
    onCollision(QStringLiteral("_Native.playSound('beep');"));
    waitFor([&] { return !effects->files.isEmpty(); });
    ASSERT_EQ(effects->files.size(), 1);
    EXPECT_TRUE(effects->files[0].endsWith(QLatin1String("sounds/beep.mp3")));
    effects->end(true);
    waitForConsole(QStringLiteral("onNativeAudioFinished"));
    EXPECT_TRUE(delegate.errors.empty());
}

TEST_F(NativeBridgeTest, AMissingSoundIsReportedAndStillCompletes)
{
    onCollision(QStringLiteral("_Native.playSound('no such sound');"));
    waitForConsole(QStringLiteral("onNativeAudioFinished"));
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.errors[0].code, CanvasAudioPlayer::SoundNotFound);
    EXPECT_EQ(delegate.errors[0].message, QStringLiteral(R"(Sound named "no such sound" was not found.)"));
    EXPECT_EQ(delegate.errors[0].line, -1);
    EXPECT_EQ(delegate.errors[0].column, -1);
}

TEST_F(NativeBridgeTest, SpeechCutOffByASoundCompletesWithoutAnError)
{
    onCollision(QStringLiteral("_Native.speak('hello'); _Native.playSound('beep');"));
    waitFor([&] { return !effects->files.isEmpty(); });
    EXPECT_EQ(speech->spoken, QStringList{"hello"});
    effects->end(true);
    waitFor([&] { return canvasCalls().count(QStringLiteral("onNativeAudioFinished")) == 2; });
    EXPECT_EQ(canvasCalls().count(QStringLiteral("onNativeAudioFinished")), 2);
    EXPECT_TRUE(delegate.errors.empty());
}

}  // namespace
}  // namespace kuldar::test
