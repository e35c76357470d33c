#pragma once

// Opening a program's screen from My Programs, as the benchmarks that run the whole application do.
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "bench/ApplicationProcess.h"

namespace kuldar::bench {

// A new program of `type` holding `data`, opened from the list; its screen once the program is
// loaded, or null when it never was.
inline CanvasContainerViewController* openProgram(MyProgramsViewController& list, const QString& title, int type,
                                                  const QString& data) {
    auto program = ProgramModel::initWithTitle(title, type, false);
    program->programFile()->setData(data);
    list.performSegue(QStringLiteral("Canvas"), QVariant::fromValue(program));
    CanvasContainerViewController* screen = nullptr;
    waitUntil([&] {
        screen = findScreen<CanvasContainerViewController>();
        return screen && screen->programLoaded();
    });
    return screen;
}

}  // namespace kuldar::bench
