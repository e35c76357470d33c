#pragma once

#include "app/programs/ProgramImporter.h"

#include <QList>
#include <QString>

namespace kuldar {

class ViewController;

// Tells the user which opened program files did not become programs, and why, in one alert over
// the screen that imported them.
class ImportRefusalAlert {
public:
    static void show(ViewController& screen, const QList<ProgramImporter::Refusal>& refusals);
    static QString title();
    static QString message(const QList<ProgramImporter::Refusal>& refusals);
};

}  // namespace kuldar
