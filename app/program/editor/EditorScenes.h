#pragma once

namespace kuldar {

class SceneRegistry;

// The program editor's screens that others reach through the scene registry: so far the
// virtual-world browser ("Program" / "VWWebBrowserViewController"), which the editor screen's
// "virtualWorldSegue" shows.
class EditorScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
