#pragma once

#include "app/program/canvas/CanvasContent.h"

namespace kuldar {

class ContentManager;

// The program screen's content requests carried out by the content manager.
class ContentManagerCanvasContent : public CanvasContent {
public:
    explicit ContentManagerCanvasContent(ContentManager& manager) : manager_(manager) {}
    bool isTutorialProgram(const ProgramModel& program) const override;
    bool isFirstProgram(const ProgramModel& program) const override;
    QFuture<ProgramFileModelPtr> downloadProgramFileForProgram(const ProgramModelPtr& program) override;
    void resolvePendingUploads() override;

private:
    ContentManager& manager_;
};

}  // namespace kuldar
