/*
 * Builds the table of services and characteristics a simulated robot offers, chosen by its radio
 * family. The constructor picks one build function, which calls add() for each characteristic;
 * add() groups them under their services in order of first use. The first service added is
 * therefore the advertised one. Afterwards the table is only searched, by UUID or by role, or
 * converted for the platform with toBle().
 */
#include "link/platform/sim/SimGattLayout.h"

#include "link/init/RadioDescriptorTable.h"

#include <algorithm>
#include <cctype>

namespace kuldar {

namespace {

using Role = CharacteristicRole;
constexpr uint32_t kRead = BleCharacteristic::Read;
constexpr uint32_t kWrite = BleCharacteristic::Write;
constexpr uint32_t kWriteWithoutResponse = BleCharacteristic::WriteWithoutResponse;
constexpr uint32_t kWriteBoth = BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse;
constexpr uint32_t kNotify = BleCharacteristic::Notify;

const char* const kFirstGenerationService = "22BB746F-2BA0-7554-2D72-61646C754B27";
const char* const kApiService = "00010001-574F-4F20-4B75-6C6461722121";
const char* const kDfuService = "00020001-574F-4F20-4B75-6C6461722121";
// The link core never writes it, so no radio description names it.
const char* const kDfuPacket = "00020003-574F-4F20-4B75-6C6461722121";

std::string upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Upper case on storing, so that find() needs to convert only the UUID it is asked for.
std::string uuidOf(const RadioDescriptorTable& table, Role role) { return upper(table.uuidForRole(role)); }

}  // namespace

SimGattLayout::SimGattLayout(const SimModel& model) {
    switch (model.family) {
    case SimRadioFamily::FirstGeneration: buildFirstGeneration(); break;
    case SimRadioFamily::NewerFamily: buildNewerFamily(model.hasDfuControl); break;
    case SimRadioFamily::Rover: buildRover(); break;
    // Leaves the table without services, so advertisedService(), which takes the first one, must
    // not be called for this family.
    case SimRadioFamily::Classic: break;
    }
}

// One service holds the whole first-generation layout; only its UUID is advertised.
void SimGattLayout::buildFirstGeneration() {
    const auto& table = RadioDescriptorTable::firstGeneration();
    add(kFirstGenerationService, uuidOf(table, Role::ApiCommand), Role::ApiCommand, kWriteBoth);
    add(kFirstGenerationService, uuidOf(table, Role::ApiResponse), Role::ApiResponse, kNotify);
    add(kFirstGenerationService, uuidOf(table, Role::AntiDos), Role::AntiDos, kWrite);
    add(kFirstGenerationService, uuidOf(table, Role::Aux8), Role::Aux8, kWrite);
    add(kFirstGenerationService, uuidOf(table, Role::Aux6), Role::Aux6, kWrite);
    add(kFirstGenerationService, uuidOf(table, Role::Aux7), Role::Aux7, kRead);
}

void SimGattLayout::buildNewerFamily(bool dfuControl) {
    const auto& table = RadioDescriptorTable::newerFamily();
    // The API service has to be added before the DFU service, or the robot would advertise the
    // wrong one.
    add(kApiService, uuidOf(table, Role::ApiCommand), Role::ApiCommand, kWriteBoth | kNotify);
    add(kApiService, uuidOf(table, Role::Shell), Role::Shell, kWriteBoth | kNotify);
    add(kDfuService, uuidOf(table, Role::DfuInfo), Role::DfuInfo, kRead);
    add(kDfuService, uuidOf(table, Role::AntiDos), Role::AntiDos, kWrite);
    // Robots without DFU control still have the DFU service, with the info and anti-DoS
    // characteristics alone.
    if (!dfuControl) return;
    add(kDfuService, uuidOf(table, Role::DfuControl), Role::DfuControl, kWrite | kNotify);
    // Stored as written, not through uuidOf(), so the constant itself must be in upper case for
    // find() to match it.
    add(kDfuService, kDfuPacket, Role::DfuPacket, kWriteWithoutResponse);
}

void SimGattLayout::buildRover() {
    add(kApiService, uuidOf(RadioDescriptorTable::rover(), Role::ApiCommand), Role::ApiCommand, kWriteBoth | kNotify);
}

void SimGattLayout::add(const std::string& serviceUuid, const std::string& uuid, CharacteristicRole role,
                        uint32_t properties) {
    auto service = std::find_if(services_.begin(), services_.end(), [&](const Service& s) { return s.uuid == serviceUuid; });
    // insert() returns an iterator into the vector as it is after growing; the old end iterator
    // would no longer be valid.
    if (service == services_.end()) service = services_.insert(services_.end(), Service{serviceUuid, {}});
    service->characteristics.push_back({serviceUuid, uuid, role, properties});
}

// The pointer refers to an entry inside this layout and must not be used after the layout is gone.
// Null means that the robot lacks the characteristic.
const SimGattLayout::Characteristic* SimGattLayout::find(const std::string& characteristicUuid) const {
    const std::string wanted = upper(characteristicUuid);
    for (const auto& service : services_)
        for (const auto& characteristic : service.characteristics)
            if (characteristic.uuid == wanted) return &characteristic;
    return nullptr;
}

// Returns the first match, which is enough because no build function gives a role to two
// characteristics.
const SimGattLayout::Characteristic* SimGattLayout::find(CharacteristicRole role) const {
    for (const auto& service : services_)
        for (const auto& characteristic : service.characteristics)
            if (characteristic.role == role) return &characteristic;
    return nullptr;
}

std::vector<BleCharacteristic> SimGattLayout::toBle(const Service& service) {
    std::vector<BleCharacteristic> characteristics;
    for (const auto& characteristic : service.characteristics)
        characteristics.push_back({characteristic.uuid, characteristic.properties});
    // Service and role are left out; UUID and property bits pass unchanged.
    return characteristics;
}

}  // namespace kuldar
