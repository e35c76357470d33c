#pragma once

#include "app/analytics/AnalyticsWord.h"

// The table's words, in their fixed order. One list makes the fields,
// the resource keys and the mapping, so they cannot drift apart.
#define KQ_PROPERTY_VALUE_WORDS(X) \
    X(activity) X(activitySteps) X(addButton) X(addButtonDemo) X(apple) X(assignments) X(tx4) X(tx5d) \
    X(block) X(kest) X(byMe) X(canvas) X(classcode) X(classmates) X(classroom) X(clever) X(draw) X(educator) \
    X(rurorivad) X(google) X(guest) X(home) X(learner) X(listView) X(media) X(zuno) X(myPrograms) \
    X(newMedia) X(no) X(none) X(onboarding) X(ruxel) X(parent) X(photo) X(profileDetails) X(program) \
    X(programDetails) X(programStartFailed) X(m4k4) X(m4p7) X(qvx) X(qvx_plus) X(qvx_unknown) X(signIn) \
    X(signInGate) X(kuldar) X(trov) X(teacher) X(text) X(unknown) X(verification) X(video) X(virtual_) X(yes) \
    X(valid) X(invalid) X(connectedRobotScreen) X(connection) X(on) X(off) X(play) X(pause) X(reset) \
    X(aimScreen) X(driveScreen) X(correct) X(incorrect) X(link)

namespace kuldar {

// The fixed words sent as analytics property values. The member `virtual_` holds the word
// "virtual", a keyword in C++.
// Every word is absent until the resource's "propertyValue" object fills it; texts are kept exactly as
// the resource spells them.
class PropertyValue {
public:
    KQ_PROPERTY_VALUE_WORDS(KQ_ANALYTICS_WORD_MEMBER)
    KQ_ANALYTICS_TABLE_OPERATIONS(PropertyValue)
};

}  // namespace kuldar
