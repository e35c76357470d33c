/*
 * Sends create messages and checks both ends: the answer the host gets and the StrategyRequest
 * that the type's builder receives. A create passes through the type word, the name or address,
 * the images and the builder, and a refusal on the way answers "failed" with id -1 and uses up no
 * number. Scripted types serve the tests of numbering and refusal. For the argument tests a
 * built-in type keeps its own keys but gets a builder that stores the request in lastRequest,
 * which the test reads after the create.
 */
#include "link/util/Base64.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/firmware/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;

class CreateTest : public FrontFixture {
protected:
    // The built-in type's builder replaced by one that records what it got.
    UpdaterType recordingBuiltIn(const std::string& word)
    {
        // The strategy returned has no steps, which is enough for a create to succeed. A refused
        // create may leave lastRequest as the one before set it, so the tests assert result 0
        // before they read it.
        return builtInWith(word, [this](const StrategyRequest& request) {
            lastRequest = request;
            return std::make_unique<Strategy>();
        });
    }

    // The result and what was sent for one create.
    std::pair<int, Strings> create(const std::string& arguments)
    {
        // This is the routing's own result, such as -200, and not the 0 that fwu_handleMesk
        // answers for any text.
        const int result = routeResultOf("f:create(" + arguments + ")");
        return {result, takeSent()};
    }

    ImageFiles files;
};

TEST_F(CreateTest, NumbersCountUpAndAreNeverReused)
{
    restartWith({scriptedType()});
    EXPECT_EQ(create("type=scripted;name=ZU-1A2B;"), std::make_pair(0, Strings{"f:created(id=0;)"}));
    EXPECT_EQ(create("type=scripted;name=ZU-1A2B;"), std::make_pair(0, Strings{"f:created(id=1;)"}));
    EXPECT_EQ(routeResultOf("f:destroy(id=0;)"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:destroyed(id=0;)"}));
    // Number 0 is free again after the destroy, yet the next updater gets 2.
    EXPECT_EQ(create("type=scripted;name=ZU-1A2B;"), std::make_pair(0, Strings{"f:created(id=2;)"}));
    // A refused create takes no number.
    EXPECT_EQ(create("type=scripted;"), std::make_pair(-200, Strings{"f:failed(id=-1;)"}));
    EXPECT_EQ(create("type=scripted;name=ZU-1A2B;"), std::make_pair(0, Strings{"f:created(id=3;)"}));
}

struct RefusedCreate {
    const char* arguments;
    int result;
};

// Every create the handler cannot serve answers "failed" with id -1, and none takes a number.
TEST_F(CreateTest, RefusedCreatesAnswerFailed)
{
    UpdaterType unbuilt = scriptedType("unbuilt");
    // The type stays known by its word, but a create finds no builder to call.
    unbuilt.build = nullptr;
    UpdaterType refusing = scriptedType("refusing");
    // The exception must not reach the host: it turns into -303, like other unusable input.
    refusing.build = [](const StrategyRequest&) -> std::unique_ptr<Strategy> {
        throw std::invalid_argument("init packet too short");
    };
    restartWith({scriptedType(), recordingBuiltIn("classic"), unbuilt, refusing});
    const std::string folder = files.folder();
    const std::string missing = files.missing();

    // An absent key gives -200, a list where one value is wanted -203, and a value that is present
    // but unusable -303. The word kest is not among the types passed to restartWith, yet it gets
    // -200 for its missing name and not the -303 of an unknown word. So the built-in words stay
    // known, and the name is checked before the builder is.
    const std::vector<RefusedCreate> cases{
        {"name=ZU-1A2B;", -200},                                    // no type
        {"type=;name=ZU-1A2B;", -303},                              // empty type word
        {"type=SCRIPTED;name=ZU-1A2B;", -303},                      // type words are exact
        {"type=nosuch;name=ZU-1A2B;", -303},
        {"type=kest;", -200},                                       // no name
        {"type=scripted;", -200},
        {"type=scripted;name=ZU-1,ZU-2;", -203},
        {"type=scripted;name=;", -303},                             // names the steps cannot use
        {"type=scripted;name=ZU;", -303},
        {"type=classic;", -200},                                    // no address
        {"type=classic;mac=;", -303},
        {"type=classic;name=Kuldar-1A2B;", -200},                   // the classic robot has no name
        {"type=unbuilt;name=ZU-1A2B;", -303},                       // strategy not built yet
        {"type=refusing;name=ZU-1A2B;", -303},                      // strategy refuses its images
    };
    for (const RefusedCreate& refused : cases) {
        EXPECT_EQ(create(refused.arguments), std::make_pair(refused.result, Strings{"f:failed(id=-1;)"}))
            << refused.arguments;
    }
    // A path that names no readable file.
    for (const std::string& path : {missing, folder}) {
        // The folder exists but cannot be read as a file, so it is refused like the missing path
        // and not taken as an empty image.
        EXPECT_EQ(create("type=scripted;name=ZU-1A2B;imagepath=" + path + ";"),
                  std::make_pair(-303, Strings{"f:failed(id=-1;)"}))
            << path;
    }
    // After sixteen refusals the first create that succeeds still gets number 0.
    EXPECT_EQ(create("type=scripted;name=ZU-1A2B;"), std::make_pair(0, Strings{"f:created(id=0;)"}));
}

// Until the model strategies join, every type word of the create is known and refused.
TEST_F(CreateTest, TypeWordsWithoutAStrategyAreRefused)
{
    for (const auto& type : UpdaterTypes::all()) {
        // A type that has a builder is skipped, so this loop checks fewer words as strategies are
        // added.
        if (type.build) {
            continue;
        }
        // The identity has to be acceptable, or the create would be refused for that before it
        // came to the missing builder.
        const std::string identity = type.identityKey + "=" + (type.identityKey == "mac" ? "AA:BB" : "ZU-1A2B");
        EXPECT_EQ(create("type=" + type.word + ";" + identity + ";"), std::make_pair(-303, Strings{"f:failed(id=-1;)"}))
            << type.word;
        EXPECT_TRUE(log.containsInfo("FWU No strategy is built for the type: " + type.word)) << type.word;
    }
}

TEST_F(CreateTest, TwoCreatesForOneRobotMakeTwoUpdaters)
{
    restartWith({scriptedType()});
    create("type=scripted;name=ZU-1A2B;");
    create("type=scripted;name=ZU-1A2B;");
    handle("f:start(id=0;)");
    handle("f:start(id=1;)");
    // Both updates run side by side within these two seconds. The order of their reports is left
    // open, so each success is looked up in the list.
    hostPump(2s);
    const Strings sent = takeSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "f:succeeded(id=0;)"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "f:succeeded(id=1;)"), sent.end());
}

struct NumberCase {
    const char* arguments;
    int throttle;
    int delay;
};

TEST_F(CreateTest, ThrottleAndDelayFallBackToTheirDefaults)
{
    restartWith({recordingBuiltIn("zuno")});
    // A value that is not a plain int does not refuse the create; the default, 1 for throttle or
    // 10 for delay, takes its place. Leading space and a plus sign are accepted, trailing
    // characters are not: "0x10" gives 10, neither 0 nor 16. Zero and negative values pass
    // unchanged, as there is no range check, and 99999999999 is too large for an int.
    const std::vector<NumberCase> cases{
        {"throttle=9;delay=1;", 9, 1},
        {"", 1, 10},
        {"throttle=5x;delay=;", 1, 10},
        {"throttle= 7;delay=+3;", 7, 3},
        {"throttle=7 ;delay=3,4;", 1, 10},
        {"throttle=0;delay=-2;", 0, -2},
        {"throttle=99999999999;delay=0x10;", 1, 10},
    };
    for (const NumberCase& numbers : cases) {
        const std::string arguments = std::string("type=zuno;name=ZU-1A2B;") + numbers.arguments;
        ASSERT_EQ(create(arguments).first, 0) << arguments;
        EXPECT_EQ(lastRequest.throttle, numbers.throttle) << arguments;
        EXPECT_EQ(lastRequest.delay, numbers.delay) << arguments;
    }
}

struct ModeCase {
    const char* base64data;  // null: left out
    bool base64;
};

// Only "1" reads the images as base64 text.
TEST_F(CreateTest, Base64DataChoosesBetweenTextAndFiles)
{
    restartWith({recordingBuiltIn("zuno")});
    // The file's bytes differ from those of the text AQID, which is base64 for 1, 2, 3, so the
    // image received tells which source was read.
    const std::string image = files.write("image.bin", {9, 8, 7});
    const std::vector<ModeCase> cases{{"1", true},       {"0", false},  {"true", false},
                                      {"1 ", false},     {"1,1", false}, {nullptr, false}};
    for (const ModeCase& mode : cases) {
        std::string arguments = "type=zuno;name=ZU-1A2B;nordicbinstring=AQID;nordicbinpath=" + image + ";";
        if (mode.base64data != nullptr) {
            arguments += std::string("base64data=") + mode.base64data + ";";
        }
        ASSERT_EQ(create(arguments).first, 0) << arguments;
        // The type has two image places, and the size must be certain before they are indexed.
        ASSERT_EQ(lastRequest.images.size(), 2U);
        EXPECT_EQ(lastRequest.images[0], mode.base64 ? Bytes({1, 2, 3}) : Bytes({9, 8, 7})) << arguments;
        // No key names the second image, yet it keeps its place as an empty one.
        EXPECT_TRUE(lastRequest.images[1].empty());
    }
}

struct TypeCase {
    const char* word;
    // Runs parallel to pathKeys: entry i of both lists names the same image, so the two must have
    // equal length and stand in the order the strategy expects.
    std::vector<std::string> stringKeys;
    std::vector<std::string> pathKeys;
    const char* identityKey;
    // When false, the throttle and delay sent are ignored and the strategy sees the defaults 1 and
    // 10.
    bool readsThrottle;
};

class TypeWordTest : public CreateTest, public testing::WithParamInterface<TypeCase> {};

// What the host sends for each robot reaches its strategy: the images in the strategy's order,
// the name or address, the discovery string, and the pacing of the six DFU types.
TEST_P(TypeWordTest, TheCreateArgumentsReachTheStrategy)
{
    const TypeCase& type = GetParam();
    restartWith({recordingBuiltIn(type.word)});
    std::string strings;
    std::string paths;
    std::vector<Bytes> expected;
    for (std::size_t i = 0; i < type.pathKeys.size(); ++i) {
        // Image 0 is one byte A0, image 1 two bytes A1 and so on. Length and content both differ,
        // so two swapped images cannot pass for each other.
        const Bytes bytes(i + 1, static_cast<uint8_t>(0xA0 + i));
        expected.push_back(bytes);
        strings += type.stringKeys[i] + "=" + kuldar::base64Encode(bytes) + ";";
        paths += type.pathKeys[i] + "=" + files.write("image" + std::to_string(i), bytes) + ";";
    }
    // One identity serves for name and address alike. Its hyphen and colon, and the slashes in the
    // discovery string, must arrive unchanged.
    const std::string common = std::string("type=") + type.word + ";" + type.identityKey +
                               "=AB-12:34;ds=AB-12/L-40/id;throttle=9;delay=1;";

    // The order matters: false comes first and makes updater 0, true makes updater 1, and the
    // expected id below is the flag itself turned into a number.
    for (const bool base64 : {false, true}) {
        // Without this, a line logged by the first create could satisfy the check for the second.
        log.clear();
        // The keys of the other form are there too, and ignored.
        const std::string arguments = common + strings + paths + (base64 ? "base64data=1;" : "");
        ASSERT_EQ(create(arguments), std::make_pair(0, Strings{"f:created(id=" + std::to_string(base64) + ";)"}))
            << arguments;
        EXPECT_EQ(lastRequest.images, expected) << arguments;
        EXPECT_EQ(lastRequest.identity, "AB-12:34");
        EXPECT_EQ(lastRequest.discoveryString, "AB-12/L-40/id");
        EXPECT_EQ(lastRequest.throttle, type.readsThrottle ? 9 : 1);
        EXPECT_EQ(lastRequest.delay, type.readsThrottle ? 1 : 10);
        // This line is expected for v1robot with base64 text and in no other case. The comparison
        // goes through std::string because two const char pointers would compare addresses.
        EXPECT_EQ(log.containsInfo("Constructing V1 Robot Updater"), base64 && type.word == std::string("v1robot"));
    }
    // Images the create does not name are empty.
    ASSERT_EQ(create(common).first, 0);
    // The list keeps its full length, three empty images for kest for instance, so a strategy can
    // go on finding its images by position.
    EXPECT_EQ(lastRequest.images, std::vector<Bytes>(type.pathKeys.size()));
}

const std::vector<std::string> kNordicStrings{"nordicbinstring", "nordicdatstring"};
const std::vector<std::string> kNordicPaths{"nordicbinpath", "nordicdatpath"};
const std::vector<std::string> kTwoProcessorStrings{"nordicbinstring", "nordicdatstring", "stbinstring"};
const std::vector<std::string> kTwoProcessorPaths{"nordicbinpath", "nordicdatpath", "stbinpath"};
// Copies the four key lists above, so it must stay below them: globals in one file are initialised
// from top to bottom.
const std::vector<TypeCase> kTypeCases{
    {"kest", kTwoProcessorStrings, kTwoProcessorPaths, "name", true},
    {"vd1", kTwoProcessorStrings, kTwoProcessorPaths, "name", true},
    {"zuno", kNordicStrings, kNordicPaths, "name", true},
    {"pulsetaps", kNordicStrings, kNordicPaths, "name", true},
    {"qvx",
     {"nordicbinstring", "nordicmetadatastring", "stbinstring", "stmetadatastring"},
     {"nordicbinpath", "nordicmetadatapath", "stbinpath", "stmetadatapath"},
     "name",
     true},
    {"lirk", {"nordicbinstring", "nordicmetadatastring"}, {"nordicbinpath", "nordicmetadatapath"}, "name", true},
    {"v1robot", {"v1binstring"}, {"v1binpath"}, "name", false},
    // The classic robot's path key is the first generation's.
    {"classic", {"stbinstring"}, {"v1binpath"}, "mac", false},
};

// The type word becomes the end of the test's name, so a new word must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTypeWord, TypeWordTest, testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
}  // namespace firmware_updater::test
