// An LED-matrix upload counted through its answers from a simulated robot: every frame and header
// is settled once, in the order sent, whether the robot stored it, refused it or stopped answering;
// answers to an earlier upload never settle a later one's.
#include "sdk/commands/io/KDRAnimationUploadQueue.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

// Every event, as one line each, in the order heard.
class UploadEvents final : public KDRAnimationFrameSavedResponse,
                           public KDRAnimationSavedResponse,
                           public KDRAnimationSetSavedResponse {
public:
    void animationFrameSavedForIndex(uint16_t index, const std::optional<KDRError>& error) override
    {
        lines.push_back("frame " + std::to_string(index) + outcome(error));
    }
    void animationSavedForIndex(uint8_t index, const std::optional<KDRError>& error) override
    {
        lines.push_back("animation " + std::to_string(index) + outcome(error));
    }
    void animationSetSavedWithError(const std::optional<KDRError>& error) override
    {
        lines.push_back("set" + outcome(error));
    }

    std::vector<std::string> lines;

private:
    static std::string outcome(const std::optional<KDRError>& error)
    {
        return error ? " failed " + std::to_string(error->code) : " saved";
    }
};

class KDRAnimationUploadQueueTest : public ::testing::Test {
protected:
    KDRAnimationUploadQueueTest()
    {
        frame->addSaveCompressedFramePlayer16BitFrameResponseListener(queue);
        header->addSaveCompressedFramePlayerAnimationWithoutFramesResponseListener(queue);
        deleteAll->addDeleteAllCompressedFramePlayerAnimationsAndFramesResponseListener(queue);
        queue->addAnimationFrameSavedResponseListener(events);
        queue->addAnimationSavedResponseListener(events);
        queue->addAnimationSetSavedResponseListener(events);
    }

    // An upload opening with the delete-all, as the animation control sends it.
    void startFenced()
    {
        queue->uploadStarted(true);
        deleteAll->deleteAllCompressedFramePlayerAnimationsAndFramesWithTarget(0x11);
    }

    // One animation of two frames, as an upload sends it.
    void upload(uint8_t animationIndex, uint16_t firstFrame)
    {
        for (const uint16_t index : {firstFrame, static_cast<uint16_t>(firstFrame + 1)}) {
            queue->frameSent(index);
            frame->saveCompressedFramePlayer16BitFrameWithFrameIndex(index, 1, 0, 0, 0, 0x11);
        }
        queue->animationSent(animationIndex);
        header->saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex(animationIndex, 10, false, 1,
                                                                                  {0xFF, 0, 0}, 2, 0x11);
    }

    // The robot refuses the request whose payload starts with these bytes and answers the others
    // with their first two bytes, which is all the counting looks at.
    void refuse(uint8_t command, std::vector<uint8_t> start)
    {
        rig.robot->responder().add(0x1A, command, [start](const kuldar::SimCommand& sent) {
            if (sent.data.size() >= start.size() && std::equal(start.begin(), start.end(), sent.data.begin())) {
                return kuldar::SimAnswer{7, {}, {}};
            }
            return kuldar::SimAnswer{0, {sent.data[0], sent.data[1]}, {}};
        });
    }

    KDRCommandRig rig;
    const std::shared_ptr<KDRIoSaveCompressedFramePlayer16BitFrame> frame =
        KDRIoSaveCompressedFramePlayer16BitFrame::initWithToy(rig.toy);
    const std::shared_ptr<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames> header =
        KDRIoSaveCompressedFramePlayerAnimationWithoutFrames::initWithToy(rig.toy);
    const std::shared_ptr<KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames> deleteAll =
        KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames::initWithToy(rig.toy);
    const std::shared_ptr<KDRAnimationUploadQueue> queue = std::make_shared<KDRAnimationUploadQueue>();
    const std::shared_ptr<UploadEvents> events = std::make_shared<UploadEvents>();
};

TEST_F(KDRAnimationUploadQueueTest, AStoredSetSettlesEveryFrameAndAnimationInOrder)
{
    startFenced();
    upload(0, 0);
    upload(1, 2);
    rig.core.queue.advance(1s);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "animation 0 saved",
                                                       "frame 2 saved", "frame 3 saved", "animation 1 saved",
                                                       "set saved"}));
    EXPECT_EQ(rig.robot->io().frames().size(), 4U);
}

TEST_F(KDRAnimationUploadQueueTest, ARefusedFrameOrHeaderStillSettlesAndTheSetReportsTheFailure)
{
    refuse(77, {0x00, 0x01});
    startFenced();
    upload(0, 0);
    rig.core.queue.advance(1s);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 0 saved", "frame 1 failed 7", "animation 0 saved",
                                                       "set failed 7"}));

    // The next upload is not answered with the leftovers of the last one.
    events->lines.clear();
    refuse(65, {0x05});
    startFenced();
    upload(5, 2);
    upload(6, 4);
    rig.core.queue.advance(1s);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 2 saved", "frame 3 saved", "animation 5 failed 7",
                                                       "frame 4 saved", "frame 5 saved", "animation 6 saved",
                                                       "set failed 7"}));
}

TEST_F(KDRAnimationUploadQueueTest, ANewUploadForgetsWhatAnEarlierOneLeftUnanswered)
{
    // Requests whose answers were lost with the link.
    queue->frameSent(9);
    queue->animationSent(9);
    rig.core.queue.advance(1s);

    for (const bool fenced : {true, false}) {
        events->lines.clear();
        queue->frameSent(9);
        queue->animationSent(9);
        rig.core.queue.advance(1s);

        fenced ? startFenced() : queue->uploadStarted(false);
        upload(0, 0);
        rig.core.queue.advance(1s);
        EXPECT_EQ(events->lines,
                  (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "animation 0 saved", "set saved"}))
            << fenced;
    }
}

// Robots may answer a save without any payload; those answers count like the others.
TEST_F(KDRAnimationUploadQueueTest, AnswersWithoutPayloadSettleTheirEntries)
{
    for (const uint8_t command : {uint8_t{77}, uint8_t{65}}) {
        rig.robot->responder().add(0x1A, command, [](const kuldar::SimCommand&) { return kuldar::SimAnswer{}; });
    }
    startFenced();
    upload(0, 0);
    rig.core.queue.advance(1s);
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "animation 0 saved", "set saved"}));
}

// A new upload while the robot still answers the last one: the old answers, refusals among them,
// are the old upload's.
TEST_F(KDRAnimationUploadQueueTest, AnswersOfAnEarlierUploadStillOnTheirWayNeverSettleTheNewOne)
{
    refuse(65, {0x07});
    startFenced();
    upload(7, 0);
    startFenced();
    upload(0, 0);
    rig.core.queue.advance(1s);
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "animation 0 saved", "set saved"}));
}

TEST_F(KDRAnimationUploadQueueTest, ARobotThatStopsAnsweringFailsTheUploadAfterABoundedWait)
{
    // The robot stores the first frame, then answers nothing more.
    int answered = 0;
    rig.robot->responder().add(0x1A, 77, [&](const kuldar::SimCommand&) -> std::optional<kuldar::SimAnswer> {
        if (answered++ > 0) {
            return std::nullopt;
        }
        return kuldar::SimAnswer{};
    });
    rig.robot->responder().add(0x1A, 65, [](const kuldar::SimCommand&) { return std::optional<kuldar::SimAnswer>{}; });
    startFenced();
    upload(0, 0);
    rig.core.queue.advance(KDRAnimationUploadQueue::kAnswerWait - 1s);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 0 saved"}));

    rig.core.queue.advance(2s);
    const std::string timedOut = " failed " + std::to_string(KDRAnimationUploadQueue::kTimedOut);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 0 saved", "frame 1" + timedOut, "animation 0" + timedOut,
                                                       "set" + timedOut}));

    // Nothing more comes of it, and the next upload, answered, is saved.
    rig.robot->responder().add(0x1A, 77, [](const kuldar::SimCommand&) { return std::optional{kuldar::SimAnswer{}}; });
    rig.robot->responder().add(0x1A, 65, [](const kuldar::SimCommand&) { return std::optional{kuldar::SimAnswer{}}; });
    events->lines.clear();
    startFenced();
    upload(0, 0);
    rig.core.queue.advance(KDRAnimationUploadQueue::kAnswerWait * 2);
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "animation 0 saved", "set saved"}));
}

}  // namespace
}  // namespace kdr::test
