/*
 * Keeps one process-wide pointer to the current details loader, null until one is installed and
 * replaced by later installs.
 */
#include "app/content/ActivityDetailsLoading.h"

namespace kuldar {

namespace {

ActivityDetailsLoading*& installed() {
    static ActivityDetailsLoading* loading = nullptr;
    return loading;
}

}  // namespace

ActivityDetailsLoading* ActivityDetailsLoading::shared() { return installed(); }
void ActivityDetailsLoading::install(ActivityDetailsLoading* loading) { installed() = loading; }

}  // namespace kuldar
