/*
 * Pins the table of robot types, the static functions that answer per type, and the lookups built
 * on both. Two number spaces meet here: the type is the table's key, while the content identifier
 * is a field of the row, and the same number can mean different robots in each. The first two
 * tests fix the contents of the rows, and the later ones rely on them for identifiers, battery
 * cell types and display orders. Expected values are written out in full, so a change to a row has
 * to be repeated here, sometimes in more than one test.
 */
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotSignalStrength.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// The expected answers for one type number. An empty name means the function gives none at all,
// and an empty signal list means no thresholds, which is not the same as four zeros.
struct TypeCase {
    int type;
    bool hasRow;
    std::optional<QString> name;
    QString typeString;
    QString prefix;
    QString programType;
    QList<int> signal;
};

}  // namespace

// Every value, rows and the types around them, answers each per-type question.
TEST(RobotTypeDictionary, AnswersForEveryTypeInAndAroundTheTable) {
    const QList<int> none{0, 0, 0, 0};
    // Thresholds run full, high, medium, low, each lower than the one before.
    const QList<int> newer{-55, -61, -65, -70};
    const TypeCase cases[] = {
        {RobotTypeNone, true, "Robot", "NONE", "", "NONE", none},
        {RobotTypeKuldar, true, "TROV+/TROV/2.0", "KULDAR", "Kuldar", "KULDAR", none},
        {RobotTypeRuxel, true, "Ruxel", "RUXEL", "7H", "RUXEL", {-48, -55, -60, -65}},
        {RobotTypeTX4, true, "TX-4", "TX-4", "TX", "TX-4", {-45, -51, -55, -60}},
        // A program reads the TROV+ as the classic robot's family.
        {RobotTypeTROVPlus, true, "Kuldar TROV+", "TROV+", "TR", "KULDAR", {-45, -51, -55, -60}},
        {RobotTypeTX5D, true, "TX-5D", "TX-5D", "JW", "TX-5D", newer},
        {RobotTypeM4K4, true, "M4-K4", "M4-K4", "K4", "M4-K4", newer},
        {RobotTypeM4P7, true, "M4-P7", "M4-P7", "P7", "M4-P7", newer},
        {RobotTypeZuno, true, "Kuldar Zuno", "ZUNO", "ZU", "ZUNO", newer},
        {RobotTypeKest, true, "Kuldar KEST", "KEST", "KS", "KEST", newer},
        {RobotTypeQVX, true, "Kuldar QVX/QVX+", "QVX", "NX", "QVX", newer},
        // No row, but answers of its own.
        {RobotTypeUnknown, false, "Robot", "NONE", "", "NONE", none},
        // Beyond the table (and below it): the classic robot's words, no name, no thresholds.
        {12, false, std::nullopt, "KULDAR", "Kuldar", "KULDAR", {}},
        {-1, false, std::nullopt, "KULDAR", "Kuldar", "KULDAR", {}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(c.type);
        EXPECT_EQ(row != nullptr, c.hasRow);
        EXPECT_EQ(RobotTypeDictionary::robotNameForType(c.type), c.name);
        EXPECT_EQ(RobotTypeDictionary::robotStringForType(c.type), c.typeString);
        EXPECT_EQ(RobotTypeDictionary::robotPrefixForType(c.type), c.prefix);
        EXPECT_EQ(RobotTypeDictionary::programTypeForType(c.type), c.programType);
        EXPECT_EQ(RobotTypeDictionary::signalStrengthArrayForType(c.type), c.signal);
        const RobotSignalStrength strength(c.type);
        // The struct has no empty form: a type without thresholds, such as 12, gives an empty list
        // above but four zeros here.
        EXPECT_EQ((QList<int>{strength.full, strength.high, strength.medium, strength.low}),
                  c.signal.isEmpty() ? none : c.signal);
        // Without a row only the static functions have answers, and the checks below would
        // dereference null.
        if (!row) continue;
        // A row carries what the per-type functions answer.
        EXPECT_EQ(row->type(), c.type);
        EXPECT_EQ(row->name(), c.name.value_or(QString()));
        EXPECT_EQ(row->typeString(), c.typeString);
        EXPECT_EQ(row->prefix(), c.prefix);
        EXPECT_EQ(row->programType(), c.programType);
        EXPECT_EQ(row->signalStrengthValues(), strength);
    }
    // Matches the eleven cases marked as having a row, so a type added to the table without a case
    // above is noticed.
    EXPECT_EQ(RobotTypeDictionary::all().size(), 11u);
}

TEST(RobotTypeDictionary, RowsKeepTheirIdentifiersOrdersImagesAndCells) {
    struct Row {
        int type;
        std::optional<int> identifier;
        int displayOrder;
        QString imageName;
        int cellType;
    };
    // The columns are type, identifier, display order, image name and battery cell type. Type and
    // identifier are easily confused: type 2 has identifier 3, while identifier 2 belongs to types
    // 1 and 4.
    const Row rows[] = {
        {0, std::nullopt, -1, "", 1}, {1, 2, 3, "kuldar", 2}, {2, 3, 5, "ruxel", 1}, {3, 4, 6, "tx4", 2},
        {4, 2, 2, "trov", 2},        {5, 5, 7, "tx5d", 2},   {6, 6, 8, "m4k4", 1},  {7, 8, 9, "m4p7", 1},
        {8, 7, 4, "zuno", 1},         {9, 9, 1, "kest", 0},   {10, 18, 0, "QVX", 3},
    };
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.type);
        const RobotTypeDictionary& row = RobotTypeDictionary::all().at(expected.type);
        EXPECT_EQ(row.identifier(), expected.identifier);
        EXPECT_EQ(row.displayOrder(), expected.displayOrder);
        EXPECT_EQ(row.imageName(), expected.imageName);
        EXPECT_EQ(row.batteryCellType(), expected.cellType);
        // Each identifier leads back to its row, but the one the TROV+ shares with the classic robot.
        if (expected.identifier && expected.type != RobotTypeTROVPlus) {
            // Types 1 and 4 both carry identifier 2, and the lookup answers 1, so type 4 cannot be
            // reached this way.
            EXPECT_EQ(RobotTypeDictionary::robotTypeForIdentifier(*expected.identifier), expected.type);
        }
    }
}

TEST(RobotTypeDictionary, MapsContentIdentifiersToTypes) {
    // An identifier that no row carries gives 0, the None type. The cases try both ends of the gap
    // between 9 and 18, the numbers just outside the used range, a virtual robot's 102 and a
    // negative one.
    const std::pair<int, int> cases[] = {
        {2, RobotTypeKuldar}, {3, RobotTypeRuxel}, {7, RobotTypeZuno}, {8, RobotTypeM4P7}, {18, RobotTypeQVX},
        {10, 0},              {17, 0},             {102, 0},           {1, 0},             {19, 0},
        {-2, 0},
    };
    for (const auto& [identifier, type] : cases)
        EXPECT_EQ(RobotTypeDictionary::robotTypeForIdentifier(identifier), type) << identifier;
}

TEST(RobotTypeDictionary, BatteryStateFromVoltage) {
    // The given state is the one held before the reading; for some cell types it decides the
    // result.
    struct Case {
        int type;  // the row, for its cell type
        double voltage;
        int given;
        int expected;
    };
    // The state follows from the highest level the voltage is strictly above. For the Kest, 3.75
    // is not above 3.9 or 3.8 but is above 3.7, the third level, so it is medium. A voltage above
    // no level is critical where there are four levels and low where there are three: the Kest at
    // 3.65 is critical, the Zuno at 3.5 is low. For cell type 2 the given state comes first, so
    // 8.0 stays low although it is above 7.79.
    const Case cases[] = {
        // Kest, cell type 0 (3.9, 3.8, 3.7, 3.65): a voltage equal to a level falls below it.
        {RobotTypeKest, 3.91, RobotBatteryStateLow, RobotBatteryStateFull},
        {RobotTypeKest, 3.9, RobotBatteryStateFull, RobotBatteryStateHigh},
        {RobotTypeKest, 3.75, RobotBatteryStateFull, RobotBatteryStateMedium},
        {RobotTypeKest, 3.66, RobotBatteryStateFull, RobotBatteryStateLow},
        {RobotTypeKest, 3.65, RobotBatteryStateFull, RobotBatteryStateCritical},
        // Four levels judge even a robot already low.
        {RobotTypeKest, 3.85, RobotBatteryStateCritical, RobotBatteryStateHigh},
        // Zuno, cell type 1 (3.65, 3.6, 3.55): never critical from a voltage.
        {RobotTypeZuno, 3.5, RobotBatteryStateFull, RobotBatteryStateLow},
        {RobotTypeZuno, 3.58, RobotBatteryStateHigh, RobotBatteryStateMedium},
        // TX-5D, cell type 2 (7.79, 7.59, 7.19): a robot already low or critical keeps that.
        {RobotTypeTX5D, 7.0, RobotBatteryStateFull, RobotBatteryStateLow},
        {RobotTypeTX5D, 7.0, RobotBatteryStateCritical, RobotBatteryStateCritical},
        {RobotTypeTX5D, 8.0, RobotBatteryStateLow, RobotBatteryStateLow},
        {RobotTypeTX5D, 7.8, RobotBatteryStateMedium, RobotBatteryStateFull},
        // The rover, cell type 3: no levels, the given state stays.
        {RobotTypeQVX, 0.1, RobotBatteryStateMedium, RobotBatteryStateMedium},
        {RobotTypeQVX, 9.0, RobotBatteryStateCharging, RobotBatteryStateCharging},
    };
    for (const Case& c : cases) {
        // The case names only the type; the row supplies the cell type, and that selects the
        // levels.
        const RobotTypeDictionary& row = RobotTypeDictionary::all().at(c.type);
        EXPECT_EQ(row.batteryStateForVoltage(c.voltage, c.given), c.expected)
            << "type " << c.type << " at " << c.voltage << " V from " << c.given;
    }
    // An empty list is why the rover keeps its given state at both 0.1 and 9.0 volts. A cell type
    // outside the known ones gets the same empty list.
    EXPECT_TRUE(RobotTypeDictionary::voltageLevelsForCellType(3).isEmpty());
    EXPECT_TRUE(RobotTypeDictionary::voltageLevelsForCellType(-1).isEmpty());
}

TEST(RobotTypeDictionary, ConnectionTypesLeaveOutTheClassicRobotAndCloseUpTheOrder) {
    const std::map<int, RobotTypeDictionary> types = RobotTypeDictionary::allValidConnectionTypes();
    // Reduced to type and order, the whole map can be compared at once, so a type missing or left
    // in by mistake fails too.
    std::map<int, int> orders;
    for (const auto& [type, row] : types) orders[type] = row.displayOrder();
    // The classic robot held place 3, so every order above it drops by one: Zuno goes from 4 to 3
    // and M4-P7 from 9 to 8. The orders below it, including the -1 of None, stay as they are.
    const std::map<int, int> expected{{RobotTypeNone, -1}, {RobotTypeQVX, 0},  {RobotTypeKest, 1},
                                      {RobotTypeTROVPlus, 2}, {RobotTypeZuno, 3}, {RobotTypeRuxel, 4},
                                      {RobotTypeTX4, 5},   {RobotTypeTX5D, 6}, {RobotTypeM4K4, 7},
                                      {RobotTypeM4P7, 8}};
    EXPECT_EQ(orders, expected);
    // Fresh rows: the table's own keep their places.
    EXPECT_EQ(RobotTypeDictionary::all().at(RobotTypeRuxel).displayOrder(), 5);
    // Renumbering touches the order alone; the name and identifier come across unchanged.
    EXPECT_EQ(types.at(RobotTypeRuxel).name(), "Ruxel");
    EXPECT_EQ(types.at(RobotTypeRuxel).identifier(), 3);

    // This list makes a different choice from the connection types: it keeps the classic robot,
    // type 1, and leaves out None and the TROV+, types 0 and 4. It runs by type number, not by
    // display order.
    EXPECT_EQ(RobotTypeDictionary::allValidTypes(), (QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
}
