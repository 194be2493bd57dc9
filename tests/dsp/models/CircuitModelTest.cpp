/*
 * Plays one fixed stereo tone through a fresh overdrive model and checks that the block sizes do
 * not change the sound. A render in blocks of 64 frames is the reference, and renders in small or
 * irregular blocks are compared with it frame by frame in both channels. The controls change once
 * in each render, so the comparison covers settled controls as well as the frames in which they
 * move.
 */
#include "dsp/models/OverdriveModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace
{
using zor::Stereo;

/** Frames that the model turns to output in blocks of the given sizes, never across `moveAt`, where the targets
    move from `before` to `after`. */
std::vector<Stereo> render(const std::function<size_t(size_t)>& blockSize, size_t moveAt,
                           const ZOR_OverdriveModel::Controls& before, const ZOR_OverdriveModel::Controls& after)
{
    constexpr int kRate = 48000;
    constexpr size_t kFrames = 30000;
    ZOR_OverdriveModel model;
    model.prepare(kRate, 64);

    std::vector<Stereo> input(kFrames), output(kFrames);
    for (size_t i = 0; i < kFrames; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * 55.0 * static_cast<double>(i) / kRate;
        input[i] = Stereo{0.5 * std::cos(phase), 0.3 * std::cos(1.5 * phase)};
    }

    for (size_t done = 0, block = 0; done < kFrames; ++block)
    {
        // A block that would cross the move is cut short there. With blocks of 64 and a move at
        // 20000, 312 blocks reach frame 19968, the next is cut to 32 frames, and the new controls
        // start exactly at 20000.
        const size_t end = done < moveAt ? moveAt : kFrames;
        const size_t count = std::min(blockSize(block), end - done);
        model.process(done < moveAt ? before : after, std::span(input).subspan(done, count),
                      std::span(output).subspan(done, count));
        done += count;
    }
    return output;
}

TEST(CircuitModel, SoundsTheSameHoweverItsFramesAreSplitIntoBlocks)
{
    // The controls settle long before they move, and must then move on the same frames whatever the blocks were.
    constexpr size_t kMoveAt = 20000;
    for (const auto& [before, after] :
         {std::pair{ZOR_OverdriveModel::Controls{0.4, 0.6, 0.6, 1.0}, ZOR_OverdriveModel::Controls{0.9, 0.1, 0.6, 1.0}},
          {{0.0, 1.0, 0.6, 1.0}, {0.5, 0.3, 1.0, 0.5}}})
    {
        const auto even = render([](size_t) { return size_t{64}; }, kMoveAt, before, after);
        // Sizes must stay from 1 to the 64 given to prepare: zero would never finish the loop.
        // These give 3, then 1 to 3, then 1 to 61 in a scattered order.
        const std::array<std::function<size_t(size_t)>, 3> splits{[](size_t) { return size_t{3}; },
                                                                  [](size_t block) { return block % 3 + 1; },
                                                                  [](size_t block) { return (block * 7) % 61 + 1; }};
        for (size_t split = 0; split < splits.size(); ++split)
        {
            const auto uneven = render(splits[split], kMoveAt, before, after);
            double largest = 0.0;
            for (size_t i = 0; i < even.size(); ++i)
                largest = std::max({largest, std::abs(even[i][0] - uneven[i][0]), std::abs(even[i][1] - uneven[i][1])});
            EXPECT_LT(largest, 1e-12) << "split " << split << ", to tone " << after[0];
        }
    }
}
} // namespace
