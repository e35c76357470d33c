// What the wrapper says of its robot: names, processor targets, and that without a toy every
// operation is unsupported.
#include "tests/app/robot/wrapper/WrapperRig.h"

namespace kuldar::test {
namespace {

using KuldarQuevToyCoreTest = WrapperTest;

TEST_F(KuldarQuevToyCoreTest, OnlyTheTwoProcessorRobotsHaveTargets)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        const auto& wrapper = wrapperOf(model);
        const bool twoProcessors = model == Model::kest || model == Model::qvx;
        EXPECT_EQ(wrapper.hasTargets(), twoProcessors);
        // 17 and 18 are the ids of the two processors. 255 stands for no target, so a robot with a
        // single processor answers 255 to both questions.
        EXPECT_EQ(wrapper.primaryTargetId(), twoProcessors ? 17 : 255);
        EXPECT_EQ(wrapper.secondaryTargetId(), twoProcessors ? 18 : 255);
        // The model has to be recognised from the toy object alone, so this fails if two models'
        // toys cannot be told apart.
        EXPECT_EQ(modelOfToy(wrapper.toy().get()), model);
        EXPECT_EQ(isFirstGeneration(model),
                  model == Model::tx4 || model == Model::kuldar || model == Model::trovPlus || model == Model::ruxel);
    }
}

TEST_F(KuldarQuevToyCoreTest, NamesComeFromTheToyAndCreatingSendsNothing)
{
    const auto& wrapper = wrapperOf(Model::zuno);
    EXPECT_EQ(wrapper.name(), QStringLiteral("ZU-0001"));
    EXPECT_EQ(wrapper.identifier(), QStringLiteral("identifier-ZU-0001"));
    EXPECT_EQ(wrapper.firmwareUpdater(), wrapper.toy()->firmwareUpdater());
    EXPECT_DOUBLE_EQ(KuldarQuevToy::safeInterval, 0.08);
    EXPECT_EQ(sent(), Sent{});
}

TEST_F(KuldarQuevToyCoreTest, WithoutAToyEveryOperationIsUnsupported)
{
    auto& wrapper = wrapperOf(Model::qvx);
    // With its toy the Qvx has targets, so the false and the 255 below come from the missing toy
    // and not from the choice of model.
    wrapper.setToy(nullptr);
    EXPECT_TRUE(wrapper.name().isEmpty());
    EXPECT_EQ(wrapper.firmwareUpdater(), nullptr);
    EXPECT_FALSE(wrapper.hasTargets());
    EXPECT_EQ(wrapper.primaryTargetId(), 255);
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    wrapper.setMainLed(1, 2, 3, true, count);
    wrapper.setLeds({{0, 1}}, count);
    wrapper.aimStart(count);
    wrapper.rollStart(0, 10, false, count);
    wrapper.rollStart(0, 10, 1.0f, count);
    wrapper.rollStop(0, count);
    wrapper.setRawMotor(1, 10, 1, 10, count);
    wrapper.turnOnLights();
    wrapper.turnOffLights();
    // Seven of the nine calls above take the callback: setMainLed, setLeds, aimStart, the two
    // rollStart overloads, rollStop and setRawMotor. The two light operations take none, so for
    // them only the empty sent() below shows that nothing was done.
    EXPECT_EQ(calls, 7);
    EXPECT_FALSE(wrapper.isControlSystemPollRunning());
    EXPECT_EQ(sent(), Sent{});
}

}  // namespace
}  // namespace kuldar::test
