#pragma once

namespace kuldar {

class SceneRegistry;

// The curriculum page ("CollectionViews" / "CRVNestedContent", and the activities container's
// "Activities" / "PremiumActivities"), the category page ("CollectionViews" / "ActivityPremium")
// and the category rows' pager ("Activities" / "ActivityPremiumInner"), with the details segue
// of the screens that open an activity.
class CurriculumScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
