#pragma once

#include "link/platform/BtPlatform.h"
#include "link/platform/Btp.h"
#include "link/platform/MainQueue.h"
#include "link/toy/Connection.h"
#include "link/toy/ConnectionDelegate.h"

#include <functional>
#include <optional>
#include <utility>

namespace kuldar::test {

// While it lives, the classic platform starts clean on the test's queue and its callback reaches
// one link the way the core routes reports to a classic robot: status and write completions to
// the link, received bytes straight to the robot object that owns it (the link has no channel of
// its own for them). Reports for other peripherals are dropped; the newest route takes the
// platform's one callback.
//
// A rig declares its route last, so that the route goes first and the platform is reset while
// the backend it holds still lives; the rig lets its link go before that.
class ClassicLinkRoute {
public:
    // Asked at every report, since a rig may replace or drop its link while the route lives.
    using LinkSource = std::function<Connection*()>;

    ClassicLinkRoute(MainQueue& queue, LinkSource link, ConnectionDelegate& owner)
        : link_(std::move(link)), owner_(owner)
    {
        MainQueue::install(&queue);
        BtPlatform::instance().resetForTesting();
        current() = this;
        Btp_setCallback(&ClassicLinkRoute::callback);
    }
    ~ClassicLinkRoute()
    {
        BtPlatform::instance().resetForTesting();
        if (current() == this) current() = nullptr;
        MainQueue::install(nullptr);
    }
    ClassicLinkRoute(const ClassicLinkRoute&) = delete;
    ClassicLinkRoute& operator=(const ClassicLinkRoute&) = delete;

    // The link state that a peripheral status report stands for; none for a status the platform
    // does not send.
    static std::optional<int32_t> linkState(int32_t status)
    {
        switch (status) {
        case 0:
        case 2: return Connection::Disconnected;
        case 1: return Connection::Connected;
        case 3: return Connection::Failed;
        default: return std::nullopt;
        }
    }

private:
    static ClassicLinkRoute*& current()
    {
        static ClassicLinkRoute* route = nullptr;
        return route;
    }

    static int callback(int code, void* object, const Btp_CallbackArgs* args)
    {
        ClassicLinkRoute* route = current();
        Connection* link = route ? route->link_() : nullptr;
        if (!link || object == nullptr || object != link->platformPeripheral()) return 0;
        switch (code) {
        case Btp_OpPeripheralStatus: {
            const std::optional<int32_t> state = linkState(args->status);
            return state ? link->handleStateChange(*state) : 0;
        }
        case Btp_OpBytesReceived:
            route->owner_.handleAPIDataReceived(args->bytes, args->length);
            return 0;
        case Btp_OpWriteDone:
            return link->characteristicWritten(0, args->result == 0);
        default:
            return 0;
        }
    }

    LinkSource link_;
    ConnectionDelegate& owner_;
};

}  // namespace kuldar::test
