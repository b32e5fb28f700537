/*
 * Finds a link by linear search; the pointer refers into the list, so changing the list can
 * invalidate it.
 */
#include "game/data/Links.h"

#include <algorithm>

const Link* Links::Find(LinkEnum link) const {
    auto it =
        std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.link == link; });
    return it == links.end() ? nullptr : &*it;
}
