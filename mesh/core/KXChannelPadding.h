#pragma once

#include "mesh/channels/KXMap.h"

namespace Kalvex {

// Gives a channel `count` more map faces for faces added to its mesh, each naming value 0 at all
// three corners. A channel without values gets one default value, so that the new entries index
// a value that exists.
template <class T>
void padChannel(KXMap<T>& channel, int count) {
    if (count <= 0)
        return;
    if (channel.getNumValues() == 0)
        channel.addValue(T());
    channel.setNumFaces(channel.getNumFaces() + count, true, KXMapFace(0, 0, 0));
}

// The same over every channel of a container.
template <class Maps>
void padChannels(Maps& maps, int count) {
    for (auto& entry : maps)
        padChannel(entry.second, count);
}

}  // namespace Kalvex
