/*
 * Answers as forced, or else looks for an interface that has an address, is up and running, and is
 * not loopback; a failed listing counts as unreachable.
 */
#include "platform/services/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace holdout {

bool Reachability::reachable() const {
    if (mode_ != Mode::Detect) return mode_ == Mode::Online;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
             !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace holdout
