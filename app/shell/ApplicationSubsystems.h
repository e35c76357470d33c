#pragma once

namespace kuldar {

class SceneRegistry;

// What each subsystem registers before the first screen: the scenes other subsystems reach by
// name, the layouts of views made by name, and the interfaces lower layers call up through.
class ApplicationSubsystems {
public:
    static void registerAll(SceneRegistry& scenes);
};

}  // namespace kuldar
