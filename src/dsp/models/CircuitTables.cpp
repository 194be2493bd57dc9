/*
 * Keeps one set of tables alive for as long as someone holds it, and fills it on a worker thread
 * that publishes each table through a flag.
 */
#include "dsp/models/CircuitTables.h"

#include "library/FileManager.h"

namespace zor
{
std::shared_ptr<const CircuitTables> CircuitTables::acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<const CircuitTables> shared;

    const std::scoped_lock lock(mutex);
    auto tables = shared.lock();
    if (tables == nullptr)
        shared = tables =
            std::make_shared<CircuitTables>(ZOR_FileManager::getInstance()->dataFolder.getChildFile("Models"));
    return tables;
}

CircuitTables::CircuitTables(const juce::File& modelsFolder)
    : worker([this, modelsFolder](const std::stop_token& stop) { make(modelsFolder, stop); })
{
}

void CircuitTables::make(const juce::File& modelsFolder, const std::stop_token& stop)
{
    juce::Thread::setCurrentThreadName("Quarvo circuits");

    grunge = GrungeTables::compute(stop);
    hasGrunge = true;

    if (!stop.stop_requested())
        tube = TubeTables::loadOrCompute(modelsFolder, stop);
    // Set even when a stop skipped the work: the pointer is then still null, and so is what
    // getTube returns.
    hasTube = true;

    done.set_value();
}
} // namespace zor
