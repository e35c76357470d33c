/*
 * Holds the table of robot models and the per-type functions it is built from. makeTable supplies
 * identifier, list order, image stem and cell type; the constructor adds the prefix, names,
 * program type and signal thresholds by calling the static per-type functions. Lookups by type and
 * the filtered lists read the one table behind all(), while the per-type functions work without it
 * and so can also answer for types that have no row.
 */
#include "app/content/robots/RobotTypeDictionary.h"

#include "app/platform/StringTable.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"

namespace kuldar {

namespace {

struct Columns {
    const char* name;
    const char* typeString;
    const char* prefix;
};

// Type 11 has no row but still answers; anything further answers the classic robot's words.
const Columns unknownTypeColumns{"Robot", "NONE", ""};
// The null name is what makes robotNameForType answer none instead of an empty text.
const Columns beyondTableColumns{nullptr, "KULDAR", "Kuldar"};

const Columns& columnsOf(int type) {
    static const Columns table[] = {
        {"Robot", "NONE", ""},
        {"TROV+/TROV/2.0", "KULDAR", "Kuldar"},
        {"Ruxel", "RUXEL", "7H"},
        {"TX-4", "TX-4", "TX"},
        {"Kuldar TROV+", "TROV+", "TR"},
        {"TX-5D", "TX-5D", "JW"},
        {"M4-K4", "M4-K4", "K4"},
        {"M4-P7", "M4-P7", "P7"},
        {"Kuldar Zuno", "ZUNO", "ZU"},
        {"Kuldar KEST", "KEST", "KS"},
        {"Kuldar QVX/QVX+", "QVX", "NX"},
    };
    // The type is used directly as the index, so the entries above must stay in RobotType order
    // without gaps, and a new type needs both an entry and a wider range here.
    if (type >= RobotTypeNone && type <= RobotTypeQVX) return table[type];
    return type == RobotTypeUnknown ? unknownTypeColumns : beyondTableColumns;
}

std::map<int, RobotTypeDictionary> makeTable() {
    struct Row {
        int type;
        std::optional<int> identifier;
        int displayOrder;
        const char* imageName;
        int batteryCellType;
    };
    // The display orders 0 to 9 each occur once, which allValidConnectionTypes relies on when it
    // closes the gap left by one row. The order -1 keeps a type out of allValidTypes.
    static const Row rows[] = {
        {RobotTypeNone, std::nullopt, -1, "", 1},
        {RobotTypeKuldar, 2, 3, "kuldar", 2},
        {RobotTypeRuxel, 3, 5, "ruxel", 1},
        {RobotTypeTX4, 4, 6, "tx4", 2},
        {RobotTypeTROVPlus, 2, 2, "trov", 2},
        {RobotTypeTX5D, 5, 7, "tx5d", 2},
        {RobotTypeM4K4, 6, 8, "m4k4", 1},
        {RobotTypeM4P7, 8, 9, "m4p7", 1},
        {RobotTypeZuno, 7, 4, "zuno", 1},
        {RobotTypeKest, 9, 1, "kest", 0},
        {RobotTypeQVX, 18, 0, "QVX", 3},
    };
    std::map<int, RobotTypeDictionary> table;
    for (const Row& row : rows)
        table.emplace(row.type, RobotTypeDictionary(row.type, row.identifier, row.displayOrder,
                                                    QString::fromLatin1(row.imageName), row.batteryCellType));
    return table;
}

}  // namespace

// Runs while all() is still building its table, so the per-type functions called here must not use
// all() themselves: that would re-enter the initialization of its static. The name is localized at
// this moment and the row keeps that text.
RobotTypeDictionary::RobotTypeDictionary(int type, std::optional<int> identifier, int displayOrder, QString imageName,
                                         int batteryCellType)
    : type_(type),
      identifier_(identifier),
      displayOrder_(displayOrder),
      imageName_(std::move(imageName)),
      batteryCellType_(batteryCellType),
      prefix_(robotPrefixForType(type)),
      name_(robotNameForType(type).value_or(QString())),
      typeString_(robotStringForType(type)),
      programType_(programTypeForType(type)),
      signalStrengthValues_(type) {}

int RobotTypeDictionary::batteryStateForVoltage(double voltage, int batteryState) const {
    const QList<double> levels = voltageLevelsForCellType(batteryCellType_);
    const bool alreadyLow = batteryState == RobotBatteryStateCritical || batteryState == RobotBatteryStateLow;
    // A robot that is low on three-level cells stays low even at a high voltage. Cell types
    // without levels, such as 3, keep the present state too, and leaving here also protects the
    // indexing below.
    if ((alreadyLow && levels.size() < 4) || levels.isEmpty()) return batteryState;
    // The levels are tested from the highest down. For cell type 1, 3.6 is not above 3.6 but is
    // above 3.55, so it gives medium. For cell type 0, 3.68 gives low and 3.65 gives critical.
    if (voltage > levels[0]) return RobotBatteryStateFull;
    if (voltage > levels[1]) return RobotBatteryStateHigh;
    if (voltage > levels[2]) return RobotBatteryStateMedium;
    if (levels.size() >= 4 && voltage <= levels[3]) return RobotBatteryStateCritical;
    return RobotBatteryStateLow;
}

const std::map<int, RobotTypeDictionary>& RobotTypeDictionary::all() {
    // A function-local static: made exactly once even when first reached from several threads.
    static const std::map<int, RobotTypeDictionary> table = makeTable();
    return table;
}

const RobotTypeDictionary* RobotTypeDictionary::robotTypeDictionaryForType(int type) {
    const auto& table = all();
    const auto row = table.find(type);
    return row == table.end() ? nullptr : &row->second;
}

std::map<int, RobotTypeDictionary> RobotTypeDictionary::allValidConnectionTypes() {
    const int classicOrder = all().at(RobotTypeKuldar).displayOrder();
    std::map<int, RobotTypeDictionary> types;
    for (const auto& [type, row] : all()) {
        if (type == RobotTypeKuldar) continue;
        // The classic robot's order is 3, so Zuno moves from 4 to 3 and Ruxel from 5 to 4, while
        // TROV+ stays at 2 and the row of no robot at -1.
        const int order = row.displayOrder() > classicOrder ? row.displayOrder() - 1 : row.displayOrder();
        types.emplace(type, RobotTypeDictionary(type, row.identifier(), order, row.imageName(), row.batteryCellType()));
    }
    return types;
}

QList<int> RobotTypeDictionary::allValidTypes() {
    QList<int> types;
    // Leaves types 1, 2, 3 and 5 to 10; the map's key order makes the result ascending.
    for (const auto& [type, row] : all())
        if (type != RobotTypeTROVPlus && row.displayOrder() >= 0) types.append(type);
    return types;
}

// Repeats the identifiers of makeTable in reverse, so a new row with an identifier needs a case
// here as well.
int RobotTypeDictionary::robotTypeForIdentifier(int identifier) {
    switch (identifier) {
    case 2: return RobotTypeKuldar;
    case 3: return RobotTypeRuxel;
    case 4: return RobotTypeTX4;
    case 5: return RobotTypeTX5D;
    case 6: return RobotTypeM4K4;
    case 7: return RobotTypeZuno;
    case 8: return RobotTypeM4P7;
    case 9: return RobotTypeKest;
    case 18: return RobotTypeQVX;
    default: return RobotTypeNone;
    }
}

std::optional<QString> RobotTypeDictionary::robotNameForType(int type) {
    const char* name = columnsOf(type).name;
    if (!name) return std::nullopt;
    return localized(QString::fromUtf8(name));
}

QString RobotTypeDictionary::robotStringForType(int type) { return QString::fromLatin1(columnsOf(type).typeString); }

QString RobotTypeDictionary::robotPrefixForType(int type) { return QString::fromLatin1(columnsOf(type).prefix); }

// For the TROV+ this gives "KULDAR", where robotStringForType gives "TROV+".
QString RobotTypeDictionary::programTypeForType(int type) {
    return robotStringForType(type == RobotTypeTROVPlus ? RobotTypeKuldar : type);
}

// Each list must stay in descending order, since batteryStateForVoltage stops at the first level
// the voltage exceeds. The number of levels matters too: a fourth one makes critical reachable.
QList<double> RobotTypeDictionary::voltageLevelsForCellType(int cellType) {
    switch (cellType) {
    case 0: return {3.9, 3.8, 3.7, 3.65};
    case 1: return {3.65, 3.6, 3.55};
    case 2: return {7.79, 7.59, 7.19};
    default: return {};
    }
}

// RobotSignalStrength reads these by position, so the order must not change.
QList<int> RobotTypeDictionary::signalStrengthArrayForType(int type) {
    switch (type) {
    case RobotTypeRuxel: return {-48, -55, -60, -65};
    case RobotTypeTX4:
    case RobotTypeTROVPlus: return {-45, -51, -55, -60};
    case RobotTypeTX5D:
    case RobotTypeM4K4:
    case RobotTypeM4P7:
    case RobotTypeZuno:
    case RobotTypeKest:
    case RobotTypeQVX: return {-55, -61, -65, -70};
    case RobotTypeNone:
    case RobotTypeKuldar:
    case RobotTypeUnknown: return {0, 0, 0, 0};
    default: return {};
    }
}

}  // namespace kuldar
