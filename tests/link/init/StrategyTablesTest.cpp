// The strategies' step tables, row by row against the robots' documented sequences, and the
// choice of strategy by toy type.
#include "link/init/EnumStep.h"
#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyClassic.h"
#include "link/init/InitStrategyFactory.h"
#include "link/init/InitStrategyGX.h"
#include "link/init/InitStrategyKuldarLirk.h"
#include "link/init/InitStrategyKuldarQVX.h"
#include "link/init/InitStrategyKuldarZuno.h"
#include "link/init/InitStrategyM4.h"
#include "link/init/InitStrategyRuxel.h"
#include "link/init/InitStrategyTROV.h"
#include "link/init/InitStrategyTX4.h"
#include "link/init/InitStrategyTX5D.h"
#include "link/init/InitStrategyVTR.h"
#include "link/init/RadioDescriptor.h"
#include "link/toy/BtConnection.h"
#include "link/toy/BtLeConnection.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace kuldar {
namespace {

namespace R = InitStrategyRow;
using Role = CharacteristicRole;
using Code = LinkConfiguration::UnlockCode;

constexpr uint32_t kClear = EnumStep::kClearHeartbeatListeners;
constexpr uint32_t kOn = EnumStep::kHeartbeatOn;
constexpr uint32_t kOff = EnumStep::kHeartbeatOff;
// Defined above the tables that copy it: objects at namespace scope in one file are initialised in
// the order of their definitions.
const R::Row kWake = R::Command{0x13, 0x0D, 2, false};

// Builds the 25 rows shared by three models, which differ only in the log prefix and in the jump
// row. The prefix must bring its own trailing space: "trov " gives "trov connection step 1". There
// is no label, so rows and steps are equal in number.
InitStrategyTable firstGeneration(const std::string& p, const R::Row& jump)
{
    return {
        R::Heartbeat{kClear},
        R::Heartbeat{kOn},
        R::Message{p + "connection step 1"},
        R::WaitFor{Role::AntiDos},
        R::Message{p + "connection step 2"},
        R::Write{Role::AntiDos, Code::FirstGeneration, 3},
        R::Message{p + "connection step 3"},
        R::WaitFor{Role::Aux8},
        R::Message{p + "connection step 4"},
        R::Write{Role::Aux8, std::vector<uint8_t>{0x07}, 1},
        R::Message{p + "connection step 5"},
        R::WaitFor{Role::Aux6},
        R::Message{p + "connection step 6"},
        R::Write{Role::Aux6, std::vector<uint8_t>{0x01}, 1},
        R::Message{p + "connection step 7"},
        R::WaitFor{Role::ApiCommand},
        R::Message{p + "connection step 8"},
        R::WaitFor{Role::ApiResponse},
        R::Message{p + "connection step 9"},
        R::Subscribe{Role::ApiResponse},
        R::Message{p + "connection step 10"},
        jump,
        R::Heartbeat{kOff},
        R::Heartbeat{kClear},
        R::Message{p + "connection step 11 - done"},
    };
}

const R::Row kJumpV1 = R::JumpToMainAppV1{Role::ApiCommand, Role::ApiResponse};
// Ruxel's jump is an ordinary write that names only the command characteristic, whereas the V1 row
// also names the one for the response.
const R::Row kRuxelJump = R::Write{Role::ApiCommand, std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01, 0xF9}, 1};

// 30 rows including the label, so 29 steps. It is the expected table of both M4 and TX5D, and
// zuno() derives from it by position, so a row added or moved near the top affects all three.
const InitStrategyTable kM4{
    R::Message{"reset the heartbeat listeners"},
    R::Heartbeat{kClear},
    R::Heartbeat{kOn},
    R::Message{"started the heartbeat"},
    R::WaitFor{Role::AntiDos},
    R::Message{"waiting for the dfu info"},
    R::WaitFor{Role::DfuInfo},
    R::Message{"waiting for the anti dos"},
    R::WaitFor{Role::AntiDos},
    R::Message{"writing the anti-dos"},
    R::Write{Role::AntiDos, Code::NewerFamily, 3},
    R::Message{"waiting for the dfu control"},
    R::WaitFor{Role::DfuControl},
    R::Message{"subscribing to the dfu characteristic"},
    R::Subscribe{Role::DfuControl},
    R::Message{"jumping to the main app"},
    R::JumpToMainApp{Role::DfuInfo, Role::DfuControl},
    R::Message{"jumped to the main app"},
    R::Message{"waiting for the command characteristic"},
    R::WaitFor{Role::ApiCommand},
    R::Message{"subscribing to the command characteristic"},
    R::Subscribe{Role::ApiCommand},
    R::Message{"sending the wake command"},
    kWake,
    R::Label{"finish"},
    R::Message{"stopping the heartbeat"},
    R::Heartbeat{kOff},
    R::Message{"resetting the heart beat listeners"},
    R::Heartbeat{kClear},
    R::Message{"finished connecting"},
};

// M4's list without its fifth step, the first wait for the anti-DoS characteristic.
InitStrategyTable zuno()
{
    InitStrategyTable rows = kM4;
    // Index 4 is the fifth row. If a row were inserted ahead of it in kM4, this would remove the
    // wrong one. The erase works on a copy and leaves 29 rows, 28 of them steps.
    rows.erase(rows.begin() + 4);
    return rows;
}

// Reads the dfu info where M4 jumps, and has no wake row. The label stands before the heartbeat
// rows, so they also run when the read fails; 19 rows make 18 steps.
const InitStrategyTable kGX{
    R::Message{"gx connection step 1"},
    R::Heartbeat{kClear},
    R::Heartbeat{kOn},
    R::Message{"gx connection step 2"},
    R::WaitFor{Role::AntiDos},
    R::Message{"gx connection step 3"},
    R::WaitFor{Role::DfuInfo},
    R::Message{"gx connection step 4"},
    R::Write{Role::AntiDos, Code::NewerFamily, 3},
    R::Message{"gx connection step 5"},
    R::Read{Role::DfuInfo},
    R::Message{"gx connection step 6"},
    R::WaitFor{Role::ApiCommand},
    R::Message{"gx connection step 7"},
    R::Subscribe{Role::ApiCommand},
    R::Label{"finish"},
    R::Heartbeat{kOff},
    R::Heartbeat{kClear},
    R::Message{"gx connection step 8 - done"},
};

// Has neither messages nor a label, so all 11 rows are steps. It waits for the command
// characteristic but subscribes to the response one, unlike GX, which uses the command
// characteristic for both.
const InitStrategyTable kVTR{
    R::Heartbeat{kClear},
    R::Heartbeat{kOn},
    R::WaitFor{Role::AntiDos},
    R::WaitFor{Role::DfuInfo},
    R::Write{Role::AntiDos, Code::Vtr, 3},
    R::Read{Role::DfuInfo},
    R::WaitFor{Role::ApiCommand},
    R::Subscribe{Role::ApiResponse},
    kWake,
    R::Heartbeat{kOff},
    R::Heartbeat{kClear},
};

// Neither row names a characteristic, which is why this table can be built on a classic link; the
// builder test at the end relies on that.
const InitStrategyTable kClassic{
    R::Message{"jumping to main app"},
    R::Command{0x01, 0x04, 1, true},
};

// Ends with the message that announces the first validation. The validation row itself is left to
// qvx() and lirk(), because its last flag differs between them.
const InitStrategyTable kRoverOpening{
    R::Message{"reset the heartbeat listeners"},
    R::Heartbeat{kClear},
    R::Heartbeat{kOn},
    R::Message{"started the heartbeat"},
    R::Message{"waiting for the command characteristic"},
    R::WaitFor{Role::ApiCommand},
    R::Message{"subscribing to the command characteristic"},
    R::Subscribe{Role::ApiCommand},
    R::Message{"checking if in and validating NORDIC main app"},
};

const InitStrategyTable kRoverClosing{
    R::Label{"finish"},
    R::Message{"stopping the heartbeat"},
    R::Heartbeat{kOff},
    R::Message{"resetting the heart beat listeners"},
    R::Heartbeat{kClear},
    R::Message{"finished connecting"},
};

InitStrategyTable joined(std::initializer_list<InitStrategyTable> parts)
{
    InitStrategyTable rows;
    // Elements of an initializer_list are const, so the rows are copied and the shared opening and
    // closing tables stay intact for the next caller.
    for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

InitStrategyTable qvx()
{
    // 9 opening rows, 9 of its own and 6 closing ones make 24; without the label that is 23 steps.
    return joined({kRoverOpening,
                   {
                       R::ValidateMainApp{0x11, true, false},
                       R::Message{"checking pending updates"},
                       R::ValidatePendingUpdates{},
                       R::Message{"checking if oob is enabled and disabling"},
                       R::SetOutOfBoxState{},
                       R::Message{"checking if in and validating ST main app"},
                       R::ValidateMainApp{0x12, false, false},
                       R::Message{"sending the wake command"},
                       kWake,
                   },
                   kRoverClosing});
}

InitStrategyTable lirk()
{
    // 9 + 3 + 6 rows make 18, or 17 steps without the label.
    return joined({kRoverOpening,
                   {
                       R::ValidateMainApp{0x11, true, true},
                       R::Message{"checking pending updates"},
                       R::ValidatePendingUpdates{},
                   },
                   kRoverClosing});
}

struct TableCase {
    const char* name;
    // A function pointer, so the strategy's table is fetched only when the test body runs, not
    // when the cases are listed.
    const InitStrategyTable& (*actual)();
    InitStrategyTable expected;
    // Written by hand for each case instead of being derived from the expected rows, so it also
    // catches a row forgotten in both tables.
    std::size_t steps;  // rows without the label
};

// GoogleTest finds this overload through the namespace of TableCase. Without it a failing case
// would be printed as raw bytes instead of its name.
void PrintTo(const TableCase& table, std::ostream* os) { *os << table.name; }

class StrategyTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(StrategyTable, MatchesItsSequenceRowByRow)
{
    const InitStrategyTable& actual = GetParam().actual();
    const InitStrategyTable& expected = GetParam().expected;
    // Must be fatal: with a shorter actual table the loop below would index past its end.
    ASSERT_EQ(actual.size(), expected.size());
    // Mismatches do not stop the loop, so one run lists every differing row. Rows are numbered
    // from 1: index 4 is reported as row 5.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(actual[i] == expected[i]) << "row " << i + 1;
    // A label only marks a place in the sequence and adds no step, so it is left out of the count.
    const auto steps = std::count_if(actual.begin(), actual.end(),
                                     [](const R::Row& row) { return !std::holds_alternative<R::Label>(row); });
    EXPECT_EQ(static_cast<std::size_t>(steps), GetParam().steps);
}

// The lambda at the end turns the case name into the test's suffix, so names must be unique and
// made of characters GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Models, StrategyTable,
    ::testing::Values(
        TableCase{"TX4", &InitStrategyTX4::table, firstGeneration("InitStrategyTX4::InitStrategyTX4 ", kJumpV1), 25},
        TableCase{"TROV", &InitStrategyTROV::table, firstGeneration("trov ", kJumpV1), 25},
        TableCase{"Ruxel", &InitStrategyRuxel::table, firstGeneration("ruxel ", kRuxelJump), 25},
        TableCase{"Classic", &InitStrategyClassic::table, kClassic, 2},
        TableCase{"M4", &InitStrategyM4::table, kM4, 29},
        TableCase{"TX5D", &InitStrategyTX5D::table, kM4, 29},
        TableCase{"Zuno", &InitStrategyKuldarZuno::table, zuno(), 28},
        TableCase{"GX", &InitStrategyGX::table, kGX, 18},
        TableCase{"VTR", &InitStrategyVTR::table, kVTR, 11},
        TableCase{"QVX", &InitStrategyKuldarQVX::table, qvx(), 23},
        TableCase{"Lirk", &InitStrategyKuldarLirk::table, lirk(), 17}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Each type gets its strategy class; the classic type only on a classic link, every other type
// only on a Bluetooth LE link.
TEST(StrategyFactory, PicksTheStrategyOfEachToyType)
{
    // The position is the toy type, so the order matters: 18 entries for types 0 to 17, with the
    // classic one at index 7. A new type needs an entry here and a higher loop bound.
    const std::vector<std::type_index> expected{
        typeid(InitStrategyKuldarZuno), typeid(InitStrategyTX4),        typeid(InitStrategyGX),
        typeid(InitStrategyVTR),        typeid(InitStrategyRuxel),      typeid(InitStrategyTROV),
        typeid(InitStrategyM4),         typeid(InitStrategyClassic),    typeid(InitStrategyTX5D),
        typeid(InitStrategyKuldarZuno), typeid(InitStrategyM4),         typeid(InitStrategyKuldarZuno),
        typeid(InitStrategyKuldarZuno), typeid(InitStrategyKuldarZuno), typeid(InitStrategyKuldarZuno),
        typeid(InitStrategyKuldarQVX),  typeid(InitStrategyKuldarLirk), typeid(InitStrategyKuldarZuno),
    };
    const auto classic = std::make_shared<BtConnection>(nullptr, "Kuldar-0001/B/5E:1A:00:00:01:00;");
    for (int32_t type = 0; type <= 17; ++type) {
        // Type 7 is the classic one, but its turn also needs a Bluetooth LE link to be refused, so
        // that link borrows the descriptor of type 9.
        const auto descriptor = RadioDescriptor::forToyType(type == 7 ? 9 : type);
        const auto ble = std::make_shared<BtLeConnection>(nullptr, descriptor, "ZU-1/L-60/X");
        const std::shared_ptr<Connection> link = type == 7 ? std::shared_ptr<Connection>(classic) : ble;
        const auto strategy = InitStrategyFactory::create(type, link, nullptr);
        ASSERT_TRUE(strategy) << type;
        // Compares the dynamic type of the object exactly; a class derived from the expected one
        // would not pass.
        EXPECT_EQ(std::type_index(typeid(*strategy)), expected[static_cast<std::size_t>(type)]) << type;
        // The same type on the other kind of link must give no strategy: type 7 is tried with the
        // Bluetooth LE link, type 1 with the classic one.
        EXPECT_FALSE(InitStrategyFactory::create(type, type == 7 ? std::shared_ptr<Connection>(ble) : classic, nullptr));
    }
}

TEST(StrategyBuilder, RefusesACharacteristicRowOnAClassicLink)
{
    InitEngine engine;
    InitStrategyBuilder builder(engine, std::make_shared<BtConnection>(nullptr, "Kuldar-0001/B/5E:1A:00:00:01:00;"));
    // The row throws instead of being skipped. The count of 2 afterwards, the size of kClassic,
    // shows that the refused row left no step in the engine and that the builder can still be
    // used.
    EXPECT_THROW(builder.add(InitStrategyTable{R::WaitFor{Role::ApiCommand}}), std::logic_error);
    builder.add(kClassic);
    EXPECT_EQ(engine.stepCount(), 2u);
}

}  // namespace
}  // namespace kuldar
