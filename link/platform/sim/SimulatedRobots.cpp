/*
 * Keeps a set of simulated robots and the two Bluetooth backends that reach them. A setter stores
 * its value and passes it to the robots present, and addRobot applies the stored values to a new
 * robot, so settings and robots may come in either order. A robot is held both in robots_ and in
 * one backend, chosen by whether its model is classic, and removal has to undo both. The backends
 * serve the Bluetooth platforms between install and uninstall.
 */
#include "link/platform/sim/SimulatedRobots.h"

#include <algorithm>
#include <cstdio>

namespace kuldar {

namespace {

constexpr int32_t kVtr = 3;

std::string formatted(const char* format, uint32_t number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

SimulatedRobots::SimulatedRobots() = default;

SimulatedRobots::~SimulatedRobots() { uninstall(); }

std::shared_ptr<SimRobot> SimulatedRobots::addRobot(int32_t toyType, const std::string& nameSuffix) {
    const SimModel& model = SimModel::forToyType(toyType);
    // Counts robots ever added, named ones included, and does not go down on removal. The first
    // robot without a suffix gets 0001.
    const uint32_t number = ++created_;
    const std::string suffix = nameSuffix.empty() ? formatted("%04X", number) : nameSuffix;
    const std::string identifier = model.isClassic() ? formatted("5E:1A:00:00:%02X:00", number & 0xFF)
                                                     : formatted("5157A000-0000-4000-8000-%012X", number);
    auto robot = std::make_shared<SimRobot>(model, model.prefix + suffix, identifier);
    robot->setUnlockCode(unlockCodeFor(model));
    robot->setSwitchesOffInDeepSleep(switchOffInDeepSleep_);
    robot->setOnChange(onChange_);
    robots_.push_back(robot);
    if (model.isClassic()) classic_.addRobot(robot);
    else ble_.addRobot(robot);
    if (onChange_) onChange_();
    return robot;
}

void SimulatedRobots::removeRobot(const SimRobot& robot) {
    if (robot.model().isClassic()) classic_.removeRobot(robot.identifier());
    else ble_.removeRobot(robot.identifier());
    // A robot held elsewhere after it left the world tells nobody of its changes any more.
    for (const auto& held : robots_)
        if (held.get() == &robot) held->setOnChange(nullptr);
    // Erasing may release the last owner, so from here on the robot is known by its address alone
    // and not read.
    std::erase_if(robots_, [&](const auto& held) { return held.get() == &robot; });
    if (onChange_) onChange_();
}

void SimulatedRobots::setOnChange(std::function<void()> onChange) {
    onChange_ = std::move(onChange);
    for (const auto& robot : robots_) robot->setOnChange(onChange_);
}

std::shared_ptr<SimRobot> SimulatedRobots::robotNamed(const std::string& name) const {
    const auto found = std::find_if(robots_.begin(), robots_.end(), [&](const auto& robot) { return robot->name() == name; });
    return found == robots_.end() ? nullptr : *found;
}

std::vector<uint8_t> SimulatedRobots::unlockCodeFor(const SimModel& model) const {
    // The toy type is checked before the family, so this model gets its own code whichever family
    // it belongs to. A model that matches none of the cases gets an empty code.
    if (model.toyType == kVtr) return codes_.vtr;
    if (model.family == SimRadioFamily::FirstGeneration) return codes_.firstGeneration;
    if (model.family == SimRadioFamily::NewerFamily) return codes_.newerFamily;
    return {};
}

void SimulatedRobots::setUnlockCodes(const SimUnlockCodes& codes) {
    codes_ = codes;
    for (const auto& robot : robots_) robot->setUnlockCode(unlockCodeFor(robot->model()));
}

void SimulatedRobots::setRobotsSwitchOffInDeepSleep(bool switchOff) {
    switchOffInDeepSleep_ = switchOff;
    for (const auto& robot : robots_) robot->setSwitchesOffInDeepSleep(switchOff);
}

void SimulatedRobots::setAdapterPowered(bool powered) {
    ble_.setPowered(powered);
    classic_.setPowered(powered);
}

void SimulatedRobots::removeAdapter() {
    // Only the BLE side is told that the adapter is unsupported; the classic side is just powered
    // off.
    ble_.setPowerState(BlePowerState::Unsupported);
    classic_.setPowered(false);
}

void SimulatedRobots::install() {
    // The platforms receive pointers to members of this object, which is why the destructor
    // uninstalls them.
    Bthp_installBackend(&ble_);
    Btp_installBackend(&classic_);
    installed_ = true;
}

void SimulatedRobots::uninstall() {
    // A world that was not installed must not take away the backends of another one.
    if (!installed_) return;
    Bthp_installBackend(nullptr);
    Btp_installBackend(nullptr);
    installed_ = false;
}

std::shared_ptr<SimRobot> SimulatedRobots::addRobotWithOldFirmware(int32_t toyType) {
    // addRobot puts the prefix in front again, so it is cut off here: "KS-F00D-OLD" is passed on
    // as "F00D-OLD".
    auto robot = addRobot(toyType, oldFirmwareNameOf(toyType).substr(SimModel::forToyType(toyType).prefix.size()));
    // Each processor of the model has a version of its own, so all of them are set.
    for (uint8_t processor : robot->model().processors) robot->setMainAppVersion(kOldFirmware, processor);
    return robot;
}

std::string SimulatedRobots::oldFirmwareNameOf(int32_t toyType) {
    // Four hexadecimal digits after the prefix, as a Kest's name must have.
    return SimModel::forToyType(toyType).prefix + formatted("%04X-OLD", 0xF000 + static_cast<uint32_t>(toyType));
}

const std::vector<int32_t>& SimulatedRobots::updatableToyTypes() {
    // The first generation (TX-4, Ruxel, TROV+), the classic robot, the VD1 robots (M4-K4, TX-5D,
    // M4-P7), the Zuno, the Kest and the rover.
    static const std::vector<int32_t> types{1, 4, 5, 6, 7, 8, 9, 10, 13, 15};
    return types;
}

std::unique_ptr<SimulatedRobots> SimulatedRobots::startForApplication(const SimUnlockCodes& codes) {
    auto world = std::make_unique<SimulatedRobots>();
    world->setUnlockCodes(codes);
    world->setRobotsSwitchOffInDeepSleep(true);
    for (const auto& model : SimModel::all()) world->addRobot(model.toyType);
    for (int32_t toyType : updatableToyTypes()) world->addRobotWithOldFirmware(toyType);
    // Installed last, so the platforms meet a world that already has its robots and codes.
    world->install();
    return world;
}

}  // namespace kuldar
