/*
 * Wraps a toy that may be absent and answers questions about its identity and processors. Without
 * a toy the strings are empty, the updater is null and the model is none. The model is worked out
 * from the toy on each call, and the target ids follow from it.
 */
#include "app/robot/wrapper/KuldarQuevToy.h"

#include "app/robot/wrapper/KuldarQuevModel.h"
#include "sdk/core/KDRToy.h"

namespace kuldar {

namespace {

constexpr std::int64_t kDefaultTarget = 255;
constexpr std::int64_t kPrimaryProcessor = 17;
constexpr std::int64_t kSecondaryProcessor = 18;

}  // namespace

KuldarQuevToy::KuldarQuevToy(std::shared_ptr<KDRToy> toy, KuldarQuevToyOwner& owner, AccountManager& accounts)
    : toy_(std::move(toy)), owner_(owner), accounts_(accounts)
{
}

// The poll timer goes with the wrapper, so no poll reaches a wrapper that has gone.
KuldarQuevToy::~KuldarQuevToy() = default;

QString KuldarQuevToy::name() const { return toy_ ? QString::fromStdString(toy_->name()) : QString(); }

QString KuldarQuevToy::identifier() const { return toy_ ? QString::fromStdString(toy_->identifier()) : QString(); }

std::shared_ptr<KDRFirmwareUpdater> KuldarQuevToy::firmwareUpdater() const
{
    return toy_ ? toy_->firmwareUpdater() : nullptr;
}

bool KuldarQuevToy::hasTargets() const { return hasTwoProcessors(model()); }

// Kest and QVX give 17 here and 18 for the secondary target. The other models, and a missing toy,
// give 255 for both, so the two ids differ only when hasTargets() is true.
std::int64_t KuldarQuevToy::primaryTargetId() const { return hasTargets() ? kPrimaryProcessor : kDefaultTarget; }

std::int64_t KuldarQuevToy::secondaryTargetId() const { return hasTargets() ? kSecondaryProcessor : kDefaultTarget; }

KuldarQuevModel KuldarQuevToy::model() const { return modelOfToy(toy_.get()); }

}  // namespace kuldar
