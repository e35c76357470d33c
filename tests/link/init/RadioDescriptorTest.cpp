/*
 * Checks how a radio descriptor links characteristic roles, hashes and UUID texts for each toy
 * type. A descriptor answers from two sources: a fixed table for its model, usable at once, and a
 * record of what the platform has reported, which starts empty and can be cleared. The
 * parameterised tests run the same checks over the expected role tables, and the single tests
 * cover letter case, repeated records and the choice of model.
 */
#include "link/init/RadioDescriptor.h"

#include "link/init/RadioDescriptorGX.h"
#include "link/init/RadioDescriptorKuldarLirk.h"
#include "link/init/RadioDescriptorKuldarQVX.h"
#include "link/init/RadioDescriptorKuldarZuno.h"
#include "link/init/RadioDescriptorM4.h"
#include "link/init/RadioDescriptorRuxel.h"
#include "link/init/RadioDescriptorTROV.h"
#include "link/init/RadioDescriptorTX4.h"
#include "link/init/RadioDescriptorTX5D.h"
#include "link/init/RadioDescriptorVTR.h"
#include "link/platform/Bthp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

using kuldar::CharacteristicRole;
using kuldar::RadioDescriptor;

namespace {

// The tests count on this hash ignoring letter case: UUIDs are reported in upper case and then
// looked up by the hash of their lower-case form.
uint32_t hashOf(const std::string& uuid) { return Bthp_characteristicHash(uuid.c_str()); }

// Records a UUID as the platform would report it.
void discover(RadioDescriptor& descriptor, const std::string& uuid) { descriptor.addCharacteristic(hashOf(uuid), uuid); }

// The role tables below are built from these tails during static initialisation, which runs from
// top to bottom within a file, so the tails must stay above them.
const std::string kFirstGenTail = "-7554-2d72-61646c754b27";
const std::string kNewerTail = "-574f-4f20-4b75-6c6461722121";

// For example, "2ba1" gives 22bb746f-2ba1-7554-2d72-61646c754b27.
std::string firstGen(const char* part) { return std::string("22bb746f-") + part + kFirstGenTail; }
std::string newer(const char* head) { return std::string(head) + kNewerTail; }

// The UUID each role maps to (no entry: the model lacks the role).
using RoleTable = std::map<int32_t, std::string>;

// Keys are the numeric values of CharacteristicRole. Roles 3 and 4 are absent, so the shell and
// DFU info operations must give 0 for these models.
const RoleTable kFirstGenerationRoles{{1, firstGen("2ba1")}, {2, firstGen("2ba6")}, {5, firstGen("2bbd")},
                                      {6, firstGen("2bbf")}, {7, firstGen("2bb0")}, {8, firstGen("2bb2")}};
// Roles 1 and 2 share one UUID: commands and responses use the same characteristic.
const RoleTable kNewerRoles{{1, newer("00010002")}, {2, newer("00010002")}, {3, newer("00010003")},
                            {4, newer("00020004")}, {5, newer("00020005")}, {9, newer("00020002")}};
// Takes the table by value, so erasing role 9 leaves kNewerRoles untouched.
RoleTable withoutDfuControl(RoleTable roles) { roles.erase(9); return roles; }
const RoleTable kRoverRoles{{1, newer("00010002")}, {2, newer("00010002")}};

// The roles must be complete for the toy type, because a role left out is checked to give 0.
struct ModelCase {
    int32_t toyType;
    RoleTable roles;
};

class EveryModel : public ::testing::TestWithParam<ModelCase> {
protected:
    std::shared_ptr<RadioDescriptor> descriptor = RadioDescriptor::forToyType(GetParam().toyType);
    const RoleTable& roles = GetParam().roles;

    // An empty string stands for a role the model lacks; callers turn it into an expected hash of
    // 0.
    std::string uuidOf(int32_t role) const {
        const auto found = roles.find(role);
        return found == roles.end() ? std::string() : found->second;
    }
    // What a role operation must give once every table UUID has been discovered.
    uint32_t expectedDiscovered(int32_t role) const { return uuidOf(role).empty() ? 0 : hashOf(uuidOf(role)); }
};

TEST_P(EveryModel, TableGivesEachRoleItsUuidWhateverHasBeenDiscovered) {
    ASSERT_NE(descriptor, nullptr);
    // The tables use roles 1 to 9, so 0 and 10 also check values outside them.
    for (int32_t role = 0; role <= 10; ++role) {
        const uint32_t expected = uuidOf(role).empty() ? 0 : hashOf(uuidOf(role));
        EXPECT_EQ(descriptor->characteristicForRole(static_cast<CharacteristicRole>(role)), expected) << "role " << role;
        if (expected != 0) {
            // Hashes are compared rather than texts because the models' tables differ in letter
            // case.
            EXPECT_EQ(hashOf(descriptor->uuidForCharacteristic(expected)), expected) << "role " << role;
        }
    }
}

TEST_P(EveryModel, RoleOperationsAnswerOnlyAfterDiscoveryAndForgetOnClear) {
    // The order of these five calls must match the order of the expected list below.
    auto roleOperations = [&] {
        return std::vector<uint32_t>{descriptor->apiCommandCharacteristic(), descriptor->apiResponseCharacteristic(),
                                     descriptor->shellCharacteristic(), descriptor->dfuInfoCharacteristic(),
                                     descriptor->antiDosCharacteristic()};
    };
    EXPECT_EQ(roleOperations(), std::vector<uint32_t>(5, 0));

    // Reported in upper case: the table's letter case carries no meaning.
    for (const auto& [role, uuid] : roles) {
        std::string reported = uuid;
        for (auto& c : reported) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        discover(*descriptor, reported);
    }
    // Only the first-generation table has role 6, so it tells the families apart. Toy type 4
    // expects the hashes of 2ba1 and 2ba6, then 0, 0 and the hash of 2bbd; type 15 expects its
    // command hash twice, then three zeros.
    const bool firstGeneration = roles.count(6) != 0;
    const std::vector<uint32_t> expected{
        expectedDiscovered(1), firstGeneration ? expectedDiscovered(2) : expectedDiscovered(1),
        expectedDiscovered(3), expectedDiscovered(4), expectedDiscovered(5)};
    EXPECT_EQ(roleOperations(), expected);
    // Rules out a match made of zeros alone.
    EXPECT_NE(descriptor->apiCommandCharacteristic(), 0u);

    descriptor->clearCharacteristics();
    EXPECT_EQ(roleOperations(), std::vector<uint32_t>(5, 0));
    for (const auto& [role, uuid] : roles) EXPECT_FALSE(descriptor->isDiscovered(hashOf(uuid)));
}

TEST_P(EveryModel, HashInNoTableHasNoUuid) {
    EXPECT_EQ(descriptor->uuidForCharacteristic(hashOf("0000180f-0000-1000-8000-00805f9b34fb")), "");
    // 0 is also the answer for a missing role, so passing it on must yield empty text.
    EXPECT_EQ(descriptor->uuidForCharacteristic(0), "");
}

// The last argument makes the test name suffix, such as "type15". GoogleTest wants these unique
// and limited to letters, digits and underscores, so a negative toy type would need another form.
INSTANTIATE_TEST_SUITE_P(RadioDescriptor, EveryModel,
                         ::testing::Values(ModelCase{1, kFirstGenerationRoles}, ModelCase{4, kFirstGenerationRoles},
                                           ModelCase{5, kFirstGenerationRoles}, ModelCase{2, withoutDfuControl(kNewerRoles)},
                                           ModelCase{3, withoutDfuControl(kNewerRoles)}, ModelCase{6, kNewerRoles},
                                           ModelCase{8, kNewerRoles}, ModelCase{9, kNewerRoles}, ModelCase{10, kNewerRoles},
                                           ModelCase{13, kNewerRoles}, ModelCase{0, kNewerRoles}, ModelCase{15, kRoverRoles},
                                           ModelCase{16, kRoverRoles}),
                         [](const auto& info) { return "type" + std::to_string(info.param.toyType); });

TEST(RadioDescriptor, ApiCommandIsZeroUntilReportedWhileItsRoleIsKnownAtOnce) {
    kuldar::RadioDescriptorTX4 descriptor;
    const uint32_t command = hashOf(firstGen("2ba1"));
    EXPECT_EQ(descriptor.characteristicForRole(CharacteristicRole::ApiCommand), command);
    EXPECT_EQ(descriptor.apiCommandCharacteristic(), 0u);
    // Reporting a different characteristic of the same table must not make the command count as
    // found.
    discover(descriptor, firstGen("2bbd"));
    EXPECT_EQ(descriptor.apiCommandCharacteristic(), 0u);
    discover(descriptor, firstGen("2ba1"));
    EXPECT_EQ(descriptor.apiCommandCharacteristic(), command);
}

TEST(RadioDescriptor, ResponseRoleIsTheCommandCharacteristicOnlyInTheNewerFamily) {
    // Nothing has been discovered on these temporaries, so the answers come from the tables alone.
    EXPECT_EQ(kuldar::RadioDescriptorM4().characteristicForRole(CharacteristicRole::ApiResponse),
              kuldar::RadioDescriptorM4().characteristicForRole(CharacteristicRole::ApiCommand));
    EXPECT_NE(kuldar::RadioDescriptorRuxel().characteristicForRole(CharacteristicRole::ApiResponse),
              kuldar::RadioDescriptorRuxel().characteristicForRole(CharacteristicRole::ApiCommand));
}

TEST(RadioDescriptor, UuidTextKeepsTheTablesLetterCase) {
    const uint32_t antiDos = hashOf(firstGen("2bbd"));
    // The same hash finds the entry in both models, but the text returned is the model's own
    // spelling, not the one that was hashed.
    EXPECT_EQ(kuldar::RadioDescriptorTX4().uuidForCharacteristic(antiDos), "22bb746f-2bbd-7554-2D72-61646C754B27");
    EXPECT_EQ(kuldar::RadioDescriptorTROV().uuidForCharacteristic(antiDos), "22bb746f-2bbd-7554-2d72-61646c754b27");
    EXPECT_EQ(kuldar::RadioDescriptorTX5D().uuidForCharacteristic(hashOf(newer("00020002"))),
              "00020002-574F-4F20-4B75-6C6461722121");
}

TEST(RadioDescriptor, DiscoveredMapKeepsReportedTextAndLaterRecords) {
    kuldar::RadioDescriptorKuldarZuno descriptor;
    const std::string reported = "00010002-574F-4F20-4B75-6C6461722121";
    const uint32_t hash = hashOf(reported);
    descriptor.addCharacteristic(hash, reported);
    EXPECT_EQ(descriptor.discoveredUuid(hash), reported);
    // Same hash in another letter case: the later text replaces the earlier one.
    descriptor.addCharacteristic(hash, newer("00010002"));
    EXPECT_EQ(descriptor.discoveredUuid(hash), newer("00010002"));
    EXPECT_TRUE(descriptor.isDiscovered(hash));

    // A record with empty text does not count as discovered.
    descriptor.addCharacteristic(0x1234, "");
    EXPECT_FALSE(descriptor.isDiscovered(0x1234));
    EXPECT_EQ(descriptor.discoveredUuid(0x999), "");
    EXPECT_FALSE(descriptor.isDiscovered(0x999));
}

TEST(RadioDescriptor, DiscoveredHashTakesTheLowestHashWithTheText) {
    kuldar::RadioDescriptorKuldarLirk descriptor;
    EXPECT_EQ(descriptor.discoveredHash("abc"), 0u);
    descriptor.addCharacteristic(0x30, "ABC");
    descriptor.addCharacteristic(0x10, "aBc");
    descriptor.addCharacteristic(0x20, "other");
    // Both "ABC" and "aBc" match without regard to case; 0x10 wins over 0x30 although it was
    // recorded later.
    EXPECT_EQ(descriptor.discoveredHash("abc"), 0x10u);
    // The whole text has to match, not just a prefix.
    EXPECT_EQ(descriptor.discoveredHash("ab"), 0u);
}

// Gives false for a null descriptor too, since dynamic_cast of a null pointer is null. A class
// derived from Model would also pass.
template <class Model>
bool picks(int32_t toyType) {
    return dynamic_cast<Model*>(RadioDescriptor::forToyType(toyType).get()) != nullptr;
}

TEST(RadioDescriptor, ToyTypesPickTheirModels) {
    // Type 7 is the one value tried here that has no descriptor at all.
    EXPECT_EQ(RadioDescriptor::forToyType(7), nullptr);
    EXPECT_TRUE(picks<kuldar::RadioDescriptorTX4>(1));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorGX>(2));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorVTR>(3));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorRuxel>(4));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorTROV>(5));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorM4>(6));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorM4>(10));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorTX5D>(8));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorKuldarQVX>(15));
    EXPECT_TRUE(picks<kuldar::RadioDescriptorKuldarLirk>(16));
    // Values without a model of their own, negative ones included, fall back to this descriptor
    // instead of null.
    for (int32_t type : {0, 9, 11, 12, 13, 14, 17, -1})
        EXPECT_TRUE(picks<kuldar::RadioDescriptorKuldarZuno>(type)) << "type " << type;
}

}  // namespace
