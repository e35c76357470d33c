#pragma once

#include "app/content/records/ProgramModel.h"

#include <QFuture>
#include <QString>
#include <QUrl>

namespace kuldar {

class ContentManager;

// A program's ".lab" file for sharing, written into the temporary folder under its title made
// safe. Main thread.
namespace ProgramExporter {

// The file's path: the title with every "/", ":", space and line break turned into "_", then
// ".lab", in the process's temporary folder.
QString urlFromProgramTitle(const QString& title);
// The file written (atomically, replacing one of that name) from the program's sharing record;
// a program without its file here has it downloaded first. A failed download or write rejects.
QFuture<QUrl> urlForProgram(const ProgramModelPtr& program, ContentManager& content);
// The writing step alone, for a program whose file is here; none without one or when the
// file cannot be written.
std::optional<QUrl> writeLabFile(const ProgramModel& program);

}  // namespace ProgramExporter

}  // namespace kuldar
