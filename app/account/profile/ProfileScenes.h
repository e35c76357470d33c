#pragma once

namespace kuldar {

class SceneRegistry;

// The profile drawer: "Main" / "ProfileNavigation", a drawer stack whose top screen is the
// profile ("Main" / "ProfileDetails"). The main navigation container opens it with
// "profileSegue" on the leading edge and becomes the profile's delegate.
class ProfileScenes {
public:
    static constexpr double drawerWidth = 500;
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
