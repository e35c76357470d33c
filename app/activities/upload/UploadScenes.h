#pragma once

namespace kuldar {

class SceneRegistry;

// The work-upload screens of the layout resource "Activities": the upload-your-work choice, the
// my-programs popup ("UploadMyPrograms") and the media sheet.
class UploadScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
