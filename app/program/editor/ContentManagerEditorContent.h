#pragma once

#include "app/program/editor/EditorContentManager.h"

namespace kuldar {

class ContentManager;

// The editor screen's content requests carried out by the content manager.
class ContentManagerEditorContent : public EditorContentManager {
public:
    explicit ContentManagerEditorContent(ContentManager& contentManager) : contentManager_(contentManager) {}

    std::optional<Error> canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) override;
    void resolvePendingUploads() override;
    bool isTutorialProgram(const ProgramModel& program) const override;

private:
    ContentManager& contentManager_;
};

}  // namespace kuldar
