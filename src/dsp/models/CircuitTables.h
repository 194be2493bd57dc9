#pragma once

#include "dsp/models/GrungeTables.h"
#include "dsp/models/TubeTables.h"

#include <atomic>
#include <future>
#include <thread>

namespace zor
{
/** The tables of the circuits, made or read once on a thread of their own and shared by everything that plays. */
class CircuitTables
{
public:
    /** Starts the work, unless someone holds the tables already. Returns at once. Not for the audio thread. */
    static std::shared_ptr<const CircuitTables> acquire();

    explicit CircuitTables(const juce::File& modelsFolder);

    // Null until they are in place; from then on they stay. Any thread.
    const GrungeTables* getGrunge() const { return hasGrunge ? grunge.get() : nullptr; }
    const TubeTables* getTube() const { return hasTube ? tube.get() : nullptr; }

    void waitUntilReady() const { ready.wait(); }

private:
    void make(const juce::File& modelsFolder, const std::stop_token& stop);

    std::unique_ptr<GrungeTables> grunge;
    std::unique_ptr<TubeTables> tube;
    std::atomic<bool> hasGrunge{false}, hasTube{false};

    std::promise<void> done;
    std::shared_future<void> ready{done.get_future()};
    std::jthread worker;
};
} // namespace zor
