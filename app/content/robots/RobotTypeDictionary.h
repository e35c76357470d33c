#pragma once

#include "app/content/robots/RobotSignalStrength.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace kuldar {

// One row of the robot model table: the facts the application keeps about one robot model (its
// content identifier, its place in robot lists, its image stem, its battery cells, its
// advertising-name prefix, its names and its signal thresholds), keyed by RobotType.
//
// The table is made once, on first use from any thread, and never changes; every member may be
// called from any thread. Rows are values: a copy is as good as the row.
class RobotTypeDictionary {
public:
    // Keeps what it is given and takes prefix, names, program type and signal thresholds from the
    // per-type functions below.
    RobotTypeDictionary(int type, std::optional<int> identifier, int displayOrder, QString imageName,
                        int batteryCellType);

    int type() const { return type_; }
    // The content service's robot identifier; none for the row of no robot.
    std::optional<int> identifier() const { return identifier_; }
    // Place in robot lists, 0 first; -1 for the row of no robot.
    int displayOrder() const { return displayOrder_; }
    // Stem of the model's image names; screens add "Black", "White", "Hold" and the like.
    const QString& imageName() const { return imageName_; }
    // Selects the battery's voltage levels (voltageLevelsForCellType).
    int batteryCellType() const { return batteryCellType_; }
    const QString& prefix() const { return prefix_; }
    // The display name, in the user's language.
    const QString& name() const { return name_; }
    const QString& typeString() const { return typeString_; }
    const QString& programType() const { return programType_; }
    const RobotSignalStrength& signalStrengthValues() const { return signalStrengthValues_; }

    // The battery state a voltage report gives, from the present state (RobotBatteryState).
    // Voltages equal to a level fall into the state below it. Cells with fewer than four levels
    // never report critical from a voltage, so a robot already critical or low stays so until
    // another kind of report changes it.
    int batteryStateForVoltage(double voltage, int batteryState) const;

    // The rows of types 0 to 10 by type.
    static const std::map<int, RobotTypeDictionary>& all();
    // None for type 11 and any value outside 0 to 10.
    static const RobotTypeDictionary* robotTypeDictionaryForType(int type);
    // For the choose-robot screen: fresh copies of every row but the classic ball robot's, with
    // the display orders closed up behind it (rover 0, Kest 1, TROV+ 2, Zuno 3, ...).
    static std::map<int, RobotTypeDictionary> allValidConnectionTypes();
    // The types a user can own: every row with a place in lists, the TROV+ counted as the
    // classic ball robot's family. In type order.
    static QList<int> allValidTypes();
    // The RobotType of a content robot identifier; 0 for identifiers without one (virtual
    // robots' identifiers of 100 and more included). 2 is the classic ball robot, never the TROV+.
    static int robotTypeForIdentifier(int identifier);

    // The per-type columns. Type 11 (a robot of no known type) answers "Robot", "NONE", an empty
    // prefix; other values outside the table answer no name, "KULDAR" and "Kuldar".
    static std::optional<QString> robotNameForType(int type);
    static QString robotStringForType(int type);
    static QString robotPrefixForType(int type);
    // What a running program reads as the robot's type: the type string, the TROV+ reading as
    // the classic ball robot.
    static QString programTypeForType(int type);
    // Voltages from full down, for cell types 0, 1 and 2; none for any other.
    static QList<double> voltageLevelsForCellType(int cellType);
    // [full, high, medium, low]; empty beyond type 11.
    static QList<int> signalStrengthArrayForType(int type);

    friend bool operator==(const RobotTypeDictionary&, const RobotTypeDictionary&) = default;

private:
    int type_;
    std::optional<int> identifier_;
    int displayOrder_;
    QString imageName_;
    int batteryCellType_;
    QString prefix_;
    QString name_;
    QString typeString_;
    QString programType_;
    RobotSignalStrength signalStrengthValues_;
};

}  // namespace kuldar
