#pragma once

#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/MainQueue.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/Connection.h"

#include <functional>
#include <utility>

namespace kuldar::test {

// While it lives, the Bluetooth LE platform starts clean on the test's queue and its callback
// reaches one link the way the core routes reports to a robot object's link, heartbeat ticks
// included; reports for other peripherals are dropped. The platform has one callback: the newest
// route takes it.
//
// A rig declares its route last, so that the route goes first and the platform is reset while
// the backend it holds still lives; the rig lets its link go before that.
class BleLinkRoute {
public:
    // Asked at every report, since a rig may replace or drop its link while the route lives.
    using LinkSource = std::function<BtLeConnection*()>;

    BleLinkRoute(MainQueue& queue, LinkSource link) : link_(std::move(link))
    {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        current() = this;
        Bthp_setCallback(&BleLinkRoute::callback);
    }
    ~BleLinkRoute()
    {
        BthPlatform::instance().resetForTesting();
        if (current() == this) current() = nullptr;
        MainQueue::install(nullptr);
    }
    BleLinkRoute(const BleLinkRoute&) = delete;
    BleLinkRoute& operator=(const BleLinkRoute&) = delete;

    // The link state that a peripheral status report stands for.
    static int32_t linkState(int32_t status)
    {
        if (status == 1) return Connection::Connected;
        return status == 3 ? Connection::Failed : Connection::Disconnected;
    }

private:
    static BleLinkRoute*& current()
    {
        static BleLinkRoute* route = nullptr;
        return route;
    }

    static int callback(int code, void* object, const Bthp_CallbackArgs* args)
    {
        BtLeConnection* link = current() ? current()->link_() : nullptr;
        if (!link) return 0;
        if (code == Bthp_OpHeartbeat) return link->heartbeat();
        if (object == nullptr || object != link->platformPeripheral()) return 0;
        switch (code) {
        case Bthp_OpPeripheralStatus: {
            const int32_t state = linkState(args->status);
            link->handleStateChange(state);
            if (state == Connection::Disconnected) Bthp_destroyPeripheral(object);
            return 0;
        }
        case Bthp_OpCharacteristicDiscovered:
            return link->characteristicDiscovered(args->serviceUuid, args->characteristicUuid);
        case Bthp_OpWriteDone:
        case Bthp_OpWriteFailed:
            return link->characteristicWritten(args->hash, code == Bthp_OpWriteDone);
        case Bthp_OpValue:
            return link->characteristicUpdated(args->hash, args->bytes, args->length);
        case Bthp_OpNotifyDone:
        case Bthp_OpNotifyFailed:
            return link->optionsUpdated(args->hash);
        default:
            return 0;
        }
    }

    LinkSource link_;
};

}  // namespace kuldar::test
