/*
 * Adds three upload screens to the scene registry, all under the activities storyboard name, each
 * with a factory that makes a new screen without a parent. It also adds a modal segue that ties
 * the step container's scene to the media sheet.
 */
#include "app/activities/upload/UploadScenes.h"

#include "app/activities/upload/UploadMyProgramsViewController.h"
#include "app/activities/upload/UploadStepMediaViewController.h"
#include "app/activities/upload/UploadYourWorkViewController.h"
#include "app/program/canvas/ActivityStepContainerViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void UploadScenes::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, UploadYourWorkViewController::sceneIdentifier, [] { return new UploadYourWorkViewController; });
    registry.registerScene(activities, UploadMyProgramsViewController::sceneIdentifier, [] { return new UploadMyProgramsViewController; });
    // The segue added below names this same scene identifier as its target, so the two must stay
    // alike.
    registry.registerScene(activities, UploadStepMediaViewController::sceneIdentifier, [] { return new UploadStepMediaViewController; });
    // A step's photo answer, picked on the steps list, is confirmed on the media sheet.
    registry.addSegue(activities, ActivityStepContainerViewController::sceneIdentifier,
                      SegueTemplate::modal(QStringLiteral("uploadMediaSegue"), UploadStepMediaViewController::sceneIdentifier));
}

}  // namespace kuldar
