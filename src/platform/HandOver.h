#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zor
{
/** Carries objects to the audio thread: built elsewhere, swapped in, freed elsewhere.

    Any other thread may `publish`. The one reader calls `acquire` and may use what it gets until its next
    `acquire`; it never locks, allocates or frees. The reader marks the object that it holds, and publishers free
    every older object but that one, so at most one stale object is ever kept. */
template <typename Object>
class HandOver
{
public:
    struct Acquired
    {
        Object* object; ///< null when nothing is published
        bool isNew;     ///< something was published since the last `acquire`, be it the same object again
    };

    void publish(std::shared_ptr<Object> object)
    {
        const std::scoped_lock lock(mutex);
        parcels.push_back(std::make_unique<Parcel>(Parcel{std::move(object), ++lastPublished}));
        latest = parcels.back().get();

        const Parcel* const keep = held;
        std::erase_if(parcels, [&](const auto& parcel) { return parcel.get() != latest && parcel.get() != keep; });
    }

    /** The object published last. Not for the audio thread. */
    std::shared_ptr<Object> current() const
    {
        const std::scoped_lock lock(mutex);
        return parcels.empty() ? nullptr : parcels.back()->object;
    }

    /** Whether `acquire` would give something new, while what the reader holds stays its own. For the reader. */
    bool hasNewer() const noexcept { return latest.load() != held.load(); }

    Acquired acquire() noexcept
    {
        // The mark only protects a parcel that is still the latest after it was set.
        const Parcel* parcel = latest;
        while (parcel != held)
        {
            held = parcel;
            parcel = latest;
        }

        if (parcel == nullptr)
            return {nullptr, false};

        const bool isNew = parcel->serial != lastAcquired;
        lastAcquired = parcel->serial;
        return {parcel->object.get(), isNew};
    }

private:
    struct Parcel
    {
        std::shared_ptr<Object> object;
        std::uint64_t serial;
    };

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Parcel>> parcels;
    std::uint64_t lastPublished = 0;

    std::atomic<const Parcel*> latest{nullptr};
    std::atomic<const Parcel*> held{nullptr};
    std::uint64_t lastAcquired = 0;
};
} // namespace zor
