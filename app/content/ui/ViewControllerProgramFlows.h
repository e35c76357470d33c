#pragma once

#include "app/content/records/ProgramModel.h"

#include <QString>

#include <functional>

class QObject;

namespace kuldar {

class ViewController;

// The two program flows that several program screens share, called on the screen itself.
// Main thread only.

// Asks for a name in the text-entry dialog (title: the given one, else "Name Your Program"; at
// most 200 characters; "Cancel" and "Save"). The screen closes the dialog without animation,
// then the completion gets the name as entered (an empty one too), or the cancel block runs.
void showRenameDialogWithTitle(ViewController& screen, const QString& title, const QString& startingName,
                               std::function<void(const QString& name)> completion, std::function<void()> cancel);
void showRenameDialogWithTitle(ViewController& screen, const QString& title, const QString& startingName,
                               std::function<void(const QString& name)> completion);
// Offers "Copy of <title>" as the name of a copy; once a name is saved, copies the program
// through the content manager under the HUD's "Copying Program...", then reports the copy and
// shows "Copied to My Programs" with the copy's canvas icon. A failure shows in the HUD.
void shouldCopyProgram(ViewController& screen, const ProgramModelPtr& program, QObject* sender);

}  // namespace kuldar
