#pragma once

#include <QObject>
#include <QString>

namespace kuldar {

class RobotManager;

// Connects the first robot of a model that turns up, as a user would by choosing the model and
// then the first robot in the list: it asks the robot manager to look for the model and picks
// the first robot discovery reports (the classic ball robot connects without a list), or the
// robot of the name it was given. It acts once. The application uses it for its --connect-robot
// option.
//
// Main thread only.
class ChosenRobotConnector : public QObject {
public:
    // Starts looking at once; the manager outlives the connector. With a name, only the robot
    // of that name is connected.
    ChosenRobotConnector(RobotManager& manager, int robotType, const QString& robotName = {}, QObject* parent = nullptr);

    // The RobotType a command-line word names: its number, or its advertising prefix ("ZU") or
    // type name ("ZUNO") in any case, or a robot's name ("ZU-0009"), whose model its prefix
    // tells; none (0) for a word that names no model.
    static int robotTypeNamed(const QString& word);
    // The robot's name, when the word is one rather than a model's word.
    static QString robotNameIn(const QString& word);

private:
    void robotFound(const QString& name);

    RobotManager& manager_;
    QString robotName_;
    bool chosen_ = false;
};

}  // namespace kuldar
