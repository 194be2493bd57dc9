#include "dsp/models/TubeTables.h"

#include "dsp/models/TriodeStage.h"
#include "platform/SafeWrite.h"

#include <bit>

namespace zor
{
namespace
{
constexpr auto kPlateFileName = "tube_data_b_1.blob";
constexpr auto kCathodeFileName = "tube_data_b_2.blob";
constexpr auto kPlate = &TablePair::first;
constexpr auto kCathode = &TablePair::second;

static_assert(std::endian::native == std::endian::little, "The files' floats are read and written as they lie");
using FileRow = std::array<float, TubeTables::kRowLength>;
} // namespace

std::unique_ptr<TubeTables> TubeTables::loadOrCompute(const juce::File& modelsFolder, const std::stop_token& stop)
{
    auto tables = std::make_unique<TubeTables>();
    std::pair sound{modelsFolder.getChildFile(kPlateFileName), kPlate};
    std::pair faulty{modelsFolder.getChildFile(kCathodeFileName), kCathode};

    const bool hasPlate = tables->read(sound.first, sound.second);
    if (!hasPlate || !tables->read(faulty.first, faulty.second))
    {
        if (!tables->compute(stop))
            return nullptr;

        // The file at fault is replaced last, so that a failure in between never leaves a complete pair of two halves
        // that do not belong together. A failure costs no more than computing the tables again at the next start.
        if (!hasPlate)
            std::swap(sound, faulty);
        if (tables->write(sound.first, sound.second).wasOk())
            std::ignore = tables->write(faulty.first, faulty.second);
    }

    tables->solveOperatingPoint();
    return tables;
}

bool TubeTables::read(const juce::File& file, Quantity quantity)
{
    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return false;

    FileRow row;
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        if (stream.read(row.data(), sizeof row) != sizeof row)
            return false;

        // A voltage that the stage cannot reach is damage, and would drive the output anywhere. A NaN fails too.
        for (const float value : row)
        {
            if (!(value >= 0.0f && value <= TriodeStage::kSupplyVolts))
                return false;
            (*entry++).*quantity = value;
        }
    }
    return true;
}

juce::Result TubeTables::write(const juce::File& file, Quantity quantity) const
{
    const auto writeRows = [&](juce::OutputStream& stream)
    {
        FileRow row;
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            for (float& value : row)
                value = (*entry++).*quantity;
            if (!stream.write(row.data(), sizeof row))
                return false;
        }
        return true;
    };
    return writeFileSafely(file, writeRows);
}

bool TubeTables::compute(const std::stop_token& stop)
{
    TriodeStage stage;
    for (int row = 0; row <= kSteps && !stop.stop_requested(); ++row)
        for (int column = 0; column <= kSteps; ++column)
        {
            const double gridVolts = kLargestGridVolts * (2.0 * row / kSteps - 1.0);
            const auto [plate, cathode] = stage.step(gridVolts, kLargestCathodeVolts * column / kSteps);
            entries[row * kRowLength + column] = {static_cast<float>(plate), static_cast<float>(cathode)};
        }
    return !stop.stop_requested();
}

void TubeTables::solveOperatingPoint()
{
    // Half a second of the circuit's time. Tables from elsewhere need not settle at all.
    constexpr int kMaxIterations = kCircuitRate / 2;
    constexpr double kNominalCathodeVolts = 2.198035461574296;

    operatingPoint = {0.0, kNominalCathodeVolts};
    for (int iteration = 0; iteration < kMaxIterations; ++iteration)
    {
        const double lastPlateVolts = operatingPoint.plateVolts;
        operatingPoint = lookup(0.0, operatingPoint.cathodeVolts);
        if (operatingPoint.plateVolts == lastPlateVolts)
            break;
    }
}
} // namespace zor
