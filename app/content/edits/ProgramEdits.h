#pragma once

#include "app/content/edits/UploadableMediaModel.h"
#include "app/content/edits/UploadableProgramModel.h"
#include "app/content/records/ProgramModel.h"

namespace kuldar {

// What the program edit, share and upload paths ask of programs and content items: whether an
// edited program differs from its stored copy, the program file copies for the canvas and for
// sharing, the class-sharing flags, marking a program for a later upload, and the upload bodies.
// Main thread, with the default store. The writes join the caller's write transaction when one is
// open.
class ProgramEdits {
public:
    // The sharing flags: with the teacher, or with the classmates.
    enum ShareOption : int { ShareWithTeacher = 0, ShareWithClassmates = 1 };

    // True when `program` differs from its stored copy (the stored program with its localId, else
    // the first with its identifier), which is handed back through `storedCopy` when given; a
    // program never stored differs once it has a title, a description, chosen media or a robot.
    static bool hasLocalChanges(const ProgramModel& program, ProgramModelPtr* storedCopy = nullptr);
    // Equal texts; two absent texts are equal, an absent and a present one are not.
    static bool compareTitle(const ProgramModel& program, const std::optional<QString>& title);
    static bool compareContentDescription(const ProgramModel& program, const std::optional<QString>& description);
    // The same robots, by identifier, in any order and number; a stored no-robot entry (0) does
    // not count when the program has none of its own.
    static bool compareRobots(const ProgramModel& program, const RobotModelList& storedRobots);

    // A plain copy of the program's file for the canvas, with the program's robots; none
    // without a file.
    static ProgramFileModelPtr labFileForEditing(const ProgramModel& program);
    // The same with the program's media kind, media address and pictures (without pictures, one
    // set of its full image and thumbnail), for exporting.
    static ProgramFileModelPtr labFileForSharing(const ProgramModel& program);

    // Sets the sharing flag of `option` on the program (and on the stored copy of a plain one);
    // sharing is reported to analytics. A program deleted from its store is left alone.
    static void updateSharedWithOption(ProgramModel& program, int option, bool shared);
    // Marks the program changed here (databaseStatus 1) and adds it to the default store.
    static void shouldSyncProgramLater(const ProgramModelPtr& program);

    static UploadableProgramModelPtr uploadableProgramModel(const ProgramModel& program);
    static std::shared_ptr<UploadableMediaModel> uploadableMediaModel(const ContentModel& content);
};

}  // namespace kuldar
