#pragma once

#include <QObject>
#include <QString>

namespace kuldar {

class RobotManager;

// Connects the first robot of a model that turns up, as a user would by choosing the model and
// then the first robot in the list: it asks the robot manager to look for the model and picks
// the first robot discovery reports (the classic ball robot connects without a list). It acts
// once. The application uses it for its --connect-robot option.
//
// Main thread only.
class ChosenRobotConnector : public QObject {
public:
    // Starts looking at once; the manager outlives the connector.
    ChosenRobotConnector(RobotManager& manager, int robotType, QObject* parent = nullptr);

    // The RobotType a command-line word names: its number, or its advertising prefix ("ZU") or
    // type name ("ZUNO") in any case; none (0) for a word that names no model.
    static int robotTypeNamed(const QString& word);

private:
    void robotFound(const QString& name);

    RobotManager& manager_;
    bool chosen_ = false;
};

}  // namespace kuldar
