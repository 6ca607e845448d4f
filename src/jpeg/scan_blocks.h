#pragma once

#include <vector>

// Goes through a scan's blocks in their order (ITU T.81, A.2),
// `decode(component, x, y)` for each, and `restart()` at each restart marker.
// A scan of several components codes whole MCUs; a scan of one codes its
// blocks one by one, only those the picture covers. The frame gives its size,
// its largest sampling factors and its MCUs; each component its factors.
template <typename Frame, typename Component, typename DecodeBlock, typename Restart>
void ForEachBlockOfScan(const Frame& frame, const std::vector<Component*>& components,
                        int restartInterval, DecodeBlock decode, Restart restart) {
    const bool interleaved = components.size() > 1;
    const Component& first = *components.front();
    const int unitsWide =
        interleaved
            ? frame.mcusWide
            : ((frame.width * first.across + frame.maxAcross - 1) / frame.maxAcross + 7) / 8;
    const int unitsHigh =
        interleaved ? frame.mcusHigh
                    : ((frame.height * first.down + frame.maxDown - 1) / frame.maxDown + 7) / 8;
    int untilRestart = restartInterval;
    for (int unitY = 0; unitY < unitsHigh; ++unitY) {
        for (int unitX = 0; unitX < unitsWide; ++unitX) {
            if (restartInterval && untilRestart == 0) {
                restart();
                untilRestart = restartInterval;
            }
            for (Component* component : components) {
                if (!interleaved) {
                    decode(*component, unitX, unitY);
                    continue;
                }
                for (int v = 0; v < component->down; ++v)
                    for (int h = 0; h < component->across; ++h)
                        decode(*component, unitX * component->across + h,
                               unitY * component->down + v);
            }
            --untilRestart;
        }
    }
}
