/*
 * Hands the parent to the base root, which does the rest.
 */
#include "app/activities/video/CameraVideoPlayerViewController.h"

namespace kuldar {

CameraVideoPlayerViewController::CameraVideoPlayerViewController(QWidget* parent) : PresentVideoPlayerViewController(parent) {}

}  // namespace kuldar
