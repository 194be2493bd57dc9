#pragma once

#include "interfaces/ModuleIds.h"

#include <array>
#include <vector>

/** One channel of one sub-block. */
struct alignas(16) ZOR_AudioBuffer : std::array<float, kMaxSubBlockFrames>
{
};

/** A wire from a module's output, which it does not own. */
struct ZOR_Cable
{
    const float* source;
    float gain = 1.0f;
};

/** One input of a module: the sum of its cables, or silence when it has none. Cables are laid before audio runs. */
class ZOR_Connection
{
public:
    void addCable(const ZOR_Cable& cable)
    {
        cables.push_back(cable);
        direct = cables.size() == 1 && cable.gain == 1.0f ? cable.source : nullptr;
    }

    bool hasCables() const { return !cables.empty(); }

    /** A single cable at full gain needs no mixing: the module reads the source where it lies. */
    bool needsMixing() const { return direct == nullptr && hasCables(); }

    void mix(int numFrames)
    {
        mixedBuffer.fill(0.0f);
        for (const auto& cable : cables)
            for (int i = 0; i < numFrames; ++i)
                mixedBuffer[i] += cable.gain * cable.source[i];
    }

    const float* samples() const { return direct != nullptr ? direct : mixedBuffer.data(); }

private:
    const float* direct = nullptr;
    std::vector<ZOR_Cable> cables;
    ZOR_AudioBuffer mixedBuffer{};
};
