/*
 * Gives the simulated robot tests a reader that encodes commands and collects what the robot sends
 * back, and a fixture that owns the world of robots and its clock. connect and makeReady bring a
 * robot to the point where it notifies its answers; exchange then encodes a command, writes it in
 * pieces, advances the queue and feeds the new bytes to the reader. A robot must have been made
 * ready before exchange, since answers arrive as notifications.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

#include "link/platform/sim/SimGattLayout.h"

namespace kuldar::test {

AnswerReader::AnswerReader(uint32_t apiVersion) {
    // 1 and 2 choose their own codecs; any other number gets the version 2.1 one. The handlers
    // below then sort what it decodes into three lists, in the order it arrives.
    if (apiVersion == 1) codec_ = std::make_unique<ApiV1Processor>();
    else if (apiVersion == 2) codec_ = std::make_unique<ApiV2Processor>();
    else codec_ = std::make_unique<ApiV21Processor>();
    (void)codec_->DataParsed.subscribe([this](ApiProcessor&, const DataParsedEventArgs& args) { parsed.push_back(args); });
    (void)codec_->APICommandFailed.subscribe(
        [this](ApiProcessor&, const APICommandFailedEventArgs& args) { failed.push_back(args); });
    (void)codec_->ProtocolErrorOccurred.subscribe(
        [this](ApiProcessor&, const ProtocolErrorOccurredEventArgs& args) { errors.push_back(args); });
}

Bytes AnswerReader::encode(uint8_t deviceId, uint8_t commandId, uint8_t sequence, const Bytes& data, uint8_t target,
                           uint8_t source) {
    // Flags 0x0A include the request for an answer, so every frame encoded here expects one.
    return codec_->encode(0x0A, deviceId, commandId, sequence, data, target, source);
}

SimWorldTest::SimWorldTest() {
    // The queue is in place before the world is made, and the destructor takes the world down
    // first, so the main queue is there for the world's whole life.
    MainQueue::install(&queue);
    world = std::make_unique<SimulatedRobots>();
    world->setUnlockCodes({firstGenerationCode(), newerFamilyCode(), newerFamilyCode()});
    world->ble().setEvents(&events);
}

SimWorldTest::~SimWorldTest() {
    world.reset();
    MainQueue::install(nullptr);
}

void SimWorldTest::connect(SimRobot& robot) {
    world->ble().connect(robot.identifier());
    // Discovery needs an established connection, and nothing happens until the queue advances, so
    // each step gets its own 100 ms.
    queue.advance(100ms);
    world->ble().discoverServices(robot.identifier());
    queue.advance(100ms);
}

std::string SimWorldTest::uuidOf(SimRobot& robot, CharacteristicRole role) const {
    const SimGattLayout layout(robot.model());
    const auto* characteristic = layout.find(role);
    return characteristic ? characteristic->uuid : std::string();
}

void SimWorldTest::write(SimRobot& robot, CharacteristicRole role, const Bytes& value, bool withResponse) {
    const SimGattLayout layout(robot.model());
    const auto* characteristic = layout.find(role);
    // Leaves only this helper: the test is marked failed, nothing is written, and the caller goes
    // on.
    ASSERT_NE(characteristic, nullptr);
    world->ble().write(robot.identifier(), characteristic->service, characteristic->uuid, value, withResponse);
}

void SimWorldTest::writeApi(SimRobot& robot, const Bytes& frame) {
    // A write carries at most 20 bytes, and only the last piece asks for a response: 45 bytes go
    // as 20, 20 and 5. An empty frame writes nothing.
    for (std::size_t at = 0; at < frame.size(); at += 20) {
        const std::size_t end = std::min(frame.size(), at + 20);
        write(robot, CharacteristicRole::ApiCommand, Bytes(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                                           frame.begin() + static_cast<std::ptrdiff_t>(end)),
              end == frame.size());
    }
}

// Unlocks come before notifications are switched on. The first generation needs its code and then
// a 1 to Aux6, the newer family its own code, and other families nothing.
void SimWorldTest::makeReady(SimRobot& robot) {
    connect(robot);
    const auto family = robot.model().family;
    if (family == SimRadioFamily::FirstGeneration) {
        write(robot, CharacteristicRole::AntiDos, firstGenerationCode());
        write(robot, CharacteristicRole::Aux6, {0x01});
    } else if (family == SimRadioFamily::NewerFamily) {
        write(robot, CharacteristicRole::AntiDos, newerFamilyCode());
    }
    // The first generation answers on a characteristic of its own; the others answer on the one
    // that commands are written to. answerBytes makes the same choice, and the two must agree.
    const bool separateResponse = family == SimRadioFamily::FirstGeneration;
    const std::string answers = uuidOf(robot, separateResponse ? CharacteristicRole::ApiResponse : CharacteristicRole::ApiCommand);
    const SimGattLayout layout(robot.model());
    world->ble().setNotify(robot.identifier(), layout.find(answers)->service, answers, true);
    queue.advance(100ms);
}

Bytes SimWorldTest::answerBytes(SimRobot& robot) const {
    const bool separateResponse = robot.model().family == SimRadioFamily::FirstGeneration;
    const std::string answers = uuidOf(robot, separateResponse ? CharacteristicRole::ApiResponse : CharacteristicRole::ApiCommand);
    Bytes bytes;
    // Collects everything since the fixture was made and matches by characteristic, not by robot,
    // so bytes from another robot with the same one are included. That is why exchange skips what
    // was there before.
    for (const auto& value : events.values)
        if (value.characteristic == answers) bytes.insert(bytes.end(), value.bytes.begin(), value.bytes.end());
    return bytes;
}

AnswerReader SimWorldTest::exchange(SimRobot& robot, uint8_t deviceId, uint8_t commandId, const Bytes& data,
                                    uint8_t target, uint8_t source) {
    AnswerReader reader(robot.model().apiVersion);
    const std::size_t before = answerBytes(robot).size();
    const Bytes frame = reader.encode(deviceId, commandId, 0x42, data, target, source);
    writeApi(robot, frame);
    // The link carries the pieces one after another.
    const auto pieces = static_cast<int64_t>((frame.size() + 19) / 20);
    // The division above rounds up, so 21 bytes count as 2 pieces and wait 200 ms plus two writes.
    // Tests with timed effects must allow for this.
    queue.advance(200ms + robot.timing().write * pieces);
    const Bytes all = answerBytes(robot);
    // Only the bytes that came after the command are decoded, so earlier answers do not count
    // again.
    reader.feed(Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
    return reader;
}

}  // namespace kuldar::test
