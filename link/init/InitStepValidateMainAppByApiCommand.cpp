/*
 * Questions one processor and lets each answer choose the next command: first whether it is in its
 * main application, then whether that application is valid, then a jump or a forced update.
 * onDataParsed routes the answers by device and command. For the second processor a timer runs
 * beside the opening question and can end the step without any answer. The connection's
 * bootloader, corrupt and reboot flags are changed through lambdas given to finish.
 */
#include "link/init/InitStepValidateMainAppByApiCommand.h"

#include <string>
#include <utility>

namespace kuldar {
namespace {
constexpr uint8_t kInfoDevice = 0x1D;
constexpr uint8_t kIsInMainApp = 0x15;
constexpr uint8_t kJumpToMainApp = 0x1C;
constexpr uint8_t kSetPendingUpdates = 0x1A;
constexpr uint8_t kSystemDevice = 0x11;
constexpr uint8_t kWriteConfigBlock = 0x2B;
constexpr uint8_t kIsMainAppValid = 0x43;
constexpr uint8_t kSystemJumpToMainApp = 0x49;
}  // namespace

InitStepValidateMainAppByApiCommand::InitStepValidateMainAppByApiCommand(
    std::shared_ptr<Connection> connection, uint8_t targetId, bool jumpIfNotInMainApp,
    bool useSystemInfoJump)
    : ApiDialogueStep(std::move(connection), "InitStepValidateMainAppByApiCommand"),
      targetId_(targetId),
      jumpIfNotInMainApp_(jumpIfNotInMainApp),
      useSystemInfoJump_(useSystemInfoJump)
{
}

int32_t InitStepValidateMainAppByApiCommand::perform()
{
    const int32_t result = open(command(kInfoDevice, kIsInMainApp, {}, targetId_));
    // A negative result means the step has already failed, so the timer starts only when the
    // question went out.
    if (result >= 0 && targetId_ == kSecondProcessor) {
        timeout_.start(kSecondProcessorTimeout, [this] { timedOut(); });
    }
    return result;
}

void InitStepValidateMainAppByApiCommand::onDataParsed(const DataParsedEventArgs& packet)
{
    // Whatever packet comes first stops the timer, and it is not started again afterwards, so it
    // covers only the opening question.
    stopWaiting();
    logDataParsed(packet);
    const uint16_t answer = key(packet);
    if (answer == key(kInfoDevice, kIsInMainApp)) {
        isInMainAppReceived(packet);
    } else if (answer == key(kSystemDevice, kIsMainAppValid)) {
        isMainAppValidReceived(packet);
    } else if (answer == jumpKey()) {
        logInfo("Received JumpToMainApp Response");
        finishAfterJump(kInitStepFailed);  // the robot restarts: go on at the closing steps
    } else if (answer == key(kInfoDevice, kSetPendingUpdates)) {
        logInfo("Received SetPendingProcessorUpdates Response");
        writeOrFail(command(kSystemDevice, kWriteConfigBlock, {}, kFirstProcessor));
    } else if (answer == key(kSystemDevice, kWriteConfigBlock)) {
        logInfo("Received WriteConfigBlock Response");
        // Ends with 0, so the engine goes on with the next step, while the connection gets the
        // same flags as after a jump.
        finishAfterJump(0);
    }
}

void InitStepValidateMainAppByApiCommand::isInMainAppReceived(const DataParsedEventArgs& packet)
{
    logInfo("Received IsInMainApp Response");
    if (firstByteIsOne(packet)) {
        logInfo("In Main App");
        finish(0, [](Connection& connection) {
            connection.setInBootloader(false);
            connection.setMainAppCorrupt(false);
        });
        return;
    }
    logInfo("NOT In Main App");
    // The processor is in its bootloader; whether it can leave it depends on the answer to this
    // second question, handled in isMainAppValidReceived.
    writeOrFail(command(kSystemDevice, kIsMainAppValid, {}, targetId_));
}

void InitStepValidateMainAppByApiCommand::isMainAppValidReceived(const DataParsedEventArgs& packet)
{
    logInfo("Received IsMainAppValid Response");
    if (!firstByteIsOne(packet)) {
        logInfo("Main App CORRUPT");
        finish(kInitStepFailed, [](Connection& connection) {
            connection.setInBootloader(false);
            connection.setMainAppCorrupt(true);
        });
        return;
    }
    logInfo("Main App Valid");
    if (jumpIfNotInMainApp_) {
        // Never repeated: the processor restarts on the jump, and the link drops with it.
        writeOrFail(jumpCommand(targetId_), Repeat::Never);
        return;
    }
    logInfo("Target " + std::to_string(targetId_) + " in bootloader, but should not jump to Main App");
    logInfo("Setting pending processor updates to force FWU");
    // Goes to the first processor even when the target is the second. Its response makes
    // onDataParsed write the configuration, and the response to that ends the step.
    writeOrFail(command(kInfoDevice, kSetPendingUpdates, {0x01, 0x02}, kFirstProcessor));
}

void InitStepValidateMainAppByApiCommand::onCommandFailed(const APICommandFailedEventArgs& failure)
{
    // Keeps timedOut from asking again or sending a jump after the command was refused.
    stopWaiting();
    logApiError(failure);
    finish(kInitStepFailed);
}

// The robot restarts: in the bootloader now, a reboot is coming.
void InitStepValidateMainAppByApiCommand::finishAfterJump(int32_t code)
{
    // The code decides only where the sequence goes on: kInitStepFailed applies the engine's
    // failure rule, 0 leads to the next step. The flags are the same for both.
    finish(code, [](Connection& connection) {
        connection.setInBootloader(true);
        connection.setMainAppCorrupt(false);
        connection.setRebootExpected(true);
    });
}

// The second processor's own time-out: its question goes out again as any unanswered command
// does, and only a processor that stays silent through every try is left to the first
// processor's jump, which restarts the robot and so is sent once.
void InitStepValidateMainAppByApiCommand::timedOut()
{
    // True means the question went out again, so it gets a full new wait of 2000 ms. If three
    // tries are allowed in all, a silent processor takes 2 + 2 + 2 = 6 seconds to reach the jump
    // below.
    if (askAgain("no answer in time")) {
        timeout_.start(kSecondProcessorTimeout, [this] { timedOut(); });
        return;
    }
    logInfo("No answer from target " + std::to_string(targetId_) + ", JumpToMainApp to target " +
            std::to_string(kFirstProcessor));
    // The response is not awaited: the step ends right after the write, unlike the jump sent from
    // isMainAppValidReceived, which ends when its response arrives.
    write(jumpCommand(kFirstProcessor), Repeat::Never);
    finishAfterJump(kInitStepFailed);
}

std::vector<uint8_t> InitStepValidateMainAppByApiCommand::jumpCommand(uint8_t targetId)
{
    // Must choose by the same flag as jumpKey. With the flag set the command is 0x11/0x49,
    // otherwise 0x1D/0x1C; if the two disagreed, the jump's response would match no branch in
    // onDataParsed and the step would not end on it.
    return useSystemInfoJump_ ? command(kSystemDevice, kSystemJumpToMainApp, {0x01}, targetId)
                              : command(kInfoDevice, kJumpToMainApp, {0x01}, targetId);
}

uint16_t InitStepValidateMainAppByApiCommand::jumpKey() const
{
    return useSystemInfoJump_ ? key(kSystemDevice, kSystemJumpToMainApp)
                              : key(kInfoDevice, kJumpToMainApp);
}

void InitStepValidateMainAppByApiCommand::stopWaiting() { timeout_.stop(); }

}  // namespace kuldar
