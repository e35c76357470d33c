/*
 * Passes robots that become ready to the recorder while the switch is on. One mutex guards the
 * switch, the environment and the recorder pointer, so settings can change while robots are
 * arriving. The environment is remembered here because configure replaces the recorder.
 */
#include "sdk/stats/KDRStatsManager.h"

#include "sdk/toybox/KDRToyBox.h"

#include <utility>

KDRStatsManager& KDRStatsManager::sharedInstance()
{
    // Made once, also when first asked from several threads; lives for the process.
    static const std::shared_ptr<KDRStatsManager> manager = create(KDRToyBox::sharedInstance());
    return *manager;
}

std::shared_ptr<KDRStatsManager> KDRStatsManager::create(KDRToyBox& toyBox)
{
    auto manager = std::make_shared<KDRStatsManager>(Key{});
    manager->toyBox_ = toyBox.weak_from_this();
    // Registration waits until the shared pointer exists, since a constructor could not yet hand
    // one out.
    toyBox.addToyStateListener(manager);
    return manager;
}

KDRStatsManager::KDRStatsManager(Key)
    : statsRecorder_(KDRStatsRecorder::initForEnvironment(0, {}, nullptr))
{
}

KDRStatsManager::~KDRStatsManager()
{
    if (const auto toyBox = toyBox_.lock()) {
        // The last owner is gone here, so shared_from_this would throw; the weak pointer still
        // refers to the same control block.
        toyBox->removeToyStateListener(weak_from_this());
    }
}

void KDRStatsManager::enable()
{
    std::lock_guard lock(mutex_);
    enabled_ = true;
}

void KDRStatsManager::disable()
{
    std::lock_guard lock(mutex_);
    enabled_ = false;
}

bool KDRStatsManager::isEnabled() const
{
    std::lock_guard lock(mutex_);
    return enabled_;
}

void KDRStatsManager::changeEnvironment(int32_t environment)
{
    std::lock_guard lock(mutex_);
    statsEnvironment_ = environment;
    // Runs under the lock, so the recorder must not call back into this manager from here.
    statsRecorder_->changeEnvironment(environment);
}

void KDRStatsManager::configure(KDRStatsConfiguration configuration, std::shared_ptr<KDRHttpClient> httpClient,
                                KDRStatsSources sources)
{
    std::lock_guard lock(mutex_);
    // Uses the environment set so far, so changeEnvironment may come before or after configure. A
    // toyReady call that already holds the old recorder finishes with it.
    statsRecorder_ = KDRStatsRecorder::initForEnvironment(statsEnvironment_, std::move(configuration),
                                                          std::move(httpClient), std::move(sources));
}

void KDRStatsManager::toyReady(const std::shared_ptr<KDRToy>& toy)
{
    std::shared_ptr<KDRStatsRecorder> recorder;
    {
        std::lock_guard lock(mutex_);
        if (!enabled_) {
            return;
        }
        // Copying the pointer keeps this recorder alive if configure replaces it meanwhile.
        recorder = statsRecorder_;
    }
    // Called without the lock, so recording does not hold up the other methods. A disable arriving
    // after the check does not stop this call.
    recorder->recordProfileForToy(toy);
}
