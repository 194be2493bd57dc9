/*
 * Checks the precomputed circuit tables, both their values and how they are kept on disk. The
 * transistor and diode tables are compared with known currents. The tube's pair of files is then
 * written, spoiled or blocked before a load, and the operating point shows whether the load took
 * the files or computed new tables: computed ones rest near 2.2 volts at the cathode, while the
 * planted ones hold values that a computation would not give.
 */
#include "dsp/models/CircuitTables.h"

#include "dsp/models/TubeModel.h"
#include "platform/DataLocation.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
TEST(GrungeTables, HoldTheCircuitsKnownCurrents)
{
    const auto tables = zor::GrungeTables::compute({});
    // The error is relative because the currents run from about 1e-14 to 1e-3. A wanted value of
    // zero would not work here.
    const auto expectClose = [](float value, double wanted) { EXPECT_NEAR(value / wanted, 1.0, 1e-6) << wanted; };

    struct Entry
    {
        int row, column;
        double base, collector;
    };
    for (const auto& [row, column, base, collector] :
         {Entry{0, 0, -6.737366999239362e-14, 6.734000000922378e-14},
          Entry{500, 500, -6.709445235759481e-14, 1.231835447566761e-13},
          Entry{1000, 0, 7.348858033737983e-06, 0.0014697715964683137},
          Entry{1000, 1000, 0.0008525916871162508, 0.00023575683361486583}})
    {
        // Rows lie one after another, 1001 entries each, so row 500, column 500 is entry 500 *
        // 1001 + 500 = 501000.
        expectClose(tables->transistor[row * 1001 + column].first, base);
        expectClose(tables->transistor[row * 1001 + column].second, collector);
    }
    // The limits lie just above the largest base and collector currents checked above, so a stray
    // peak between the checked entries shows up. A NaN fails too, as it compares false.
    EXPECT_TRUE(std::ranges::all_of(tables->transistor, [](const auto& entry)
                                    { return entry.first < 0.00086f && entry.second < 0.00147f; }));

    expectClose(tables->diodes.front(), -0.1039247015774012);
    expectClose(tables->diodes[50000], -0.00782611506620623);
    expectClose(tables->diodes.at(100000), 0.08250257964214999);
    // Looks for a neighbour that is not greater than the one before it; finding none means that
    // the table rises strictly.
    EXPECT_EQ(std::ranges::adjacent_find(tables->diodes, std::greater_equal{}), tables->diodes.end());
}

class TubeTables : public testing::Test
{
protected:
    // At four bytes a float this makes 1002001 * 4 = 4008004 bytes, the file size that the tests
    // expect.
    static constexpr size_t kEntries = 1001 * 1001;

    static void fill(const juce::File& file, float value, size_t bytesShort = 0)
    {
        write(file, std::vector<float>(kEntries, value), bytesShort);
    }

    static void write(const juce::File& file, const std::vector<float>& values, size_t bytesShort = 0)
    {
        // The values must number kEntries, since that many are read from them whatever the
        // vector's size. A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(file.create() && file.replaceWithData(values.data(), kEntries * sizeof(float) - bytesShort));
    }

    static std::vector<float> read(const juce::File& file)
    {
        // Starts at zero, so whatever a short file lacks reads as zeros.
        std::vector<float> values(kEntries);
        juce::FileInputStream(file).read(values.data(), static_cast<int>(kEntries * sizeof(float)));
        return values;
    }

    static float firstValue(const juce::File& file) { return juce::FileInputStream(file).readFloat(); }
    zor::TubeTables::Point load() const { return zor::TubeTables::loadOrCompute(folder, {})->getOperatingPoint(); }

    // Must stay above the two files, which are initialised from it in the order of declaration.
    const juce::File folder = zor::dataFolderLocation().getChildFile("Models");
    const juce::File plate = folder.getChildFile("tube_data_b_1.blob");
    const juce::File cathode = folder.getChildFile("tube_data_b_2.blob");
};

TEST_F(TubeTables, AreComputedOnceSharedAndWrittenAsAnInvertingTriodeStage)
{
    const auto shared = zor::CircuitTables::acquire();
    EXPECT_EQ(zor::CircuitTables::acquire(), shared);
    shared->waitUntilReady();

    const auto& tables = *shared->getTube();
    const auto rest = tables.getOperatingPoint();
    EXPECT_NEAR(rest.cathodeVolts, 2.2, 0.05);

    // The slope for a rise of 0.1 volts at the input: the plate should fall by about 2.9 volts,
    // which gives -29.
    const double gain = (tables.lookup(0.1, rest.cathodeVolts).plateVolts - rest.plateVolts) / 0.1;
    EXPECT_NEAR(gain, -29.0, 5.0);
    EXPECT_NEAR(tables.lookup(-50.0, rest.cathodeVolts).plateVolts, 398.0, 0.01) << "cut off";
    EXPECT_LT(tables.lookup(50.0, rest.cathodeVolts).plateVolts, 280.0) << "driven hard";
    EXPECT_TRUE(std::isfinite(tables.lookup(NAN, INFINITY).plateVolts));

    EXPECT_EQ(plate.getSize(), 4008004);
    EXPECT_EQ(cathode.getSize(), 4008004);
    for (const auto& file : {plate, cathode})
    {
        const auto [lowest, highest] = std::ranges::minmax(read(file));
        EXPECT_GE(lowest, 0.0f) << "no voltage below ground, which a file must hold to be taken";
        EXPECT_LE(highest, 398.0f) << "nor above the supply";
    }
    // Exact equality, since a load from the files must give the same floats as the tables that
    // were computed.
    EXPECT_EQ(load().plateVolts, rest.plateVolts);
}

TEST_F(TubeTables, ACompletePairIsUsedAndLeftAlone)
{
    // Flat tables give 123 wherever the stage comes to rest, so the result proves that the files
    // were read.
    fill(plate, 123.0f);
    fill(cathode, 3.0f);
    EXPECT_NEAR(load().plateVolts, 123.0, 1e-9);
    EXPECT_EQ(firstValue(plate), 123.0f);
    EXPECT_EQ(firstValue(cathode), 3.0f);
}

TEST_F(TubeTables, APairThatIsShortOrHoldsAVoltageTheStageCannotReachIsReplaced)
{
    // Each case spoils the cathode file alone, by its length or its value; 398.5 is just above the
    // supply of 398. The plate file is good, yet must be replaced with it, as the two are taken
    // only as a pair.
    for (const auto& [value, bytesShort] : {std::pair{3.0f, 1}, {NAN, 0}, {3e30f, 0}, {-0.5f, 0}, {398.5f, 0}})
    {
        SCOPED_TRACE(testing::Message() << value << ", " << bytesShort << " bytes short");
        fill(plate, 123.0f);
        fill(cathode, value, bytesShort);
        EXPECT_NEAR(load().cathodeVolts, 2.2, 0.05);
        EXPECT_EQ(firstValue(plate), 398.0f);
        EXPECT_EQ(cathode.getSize(), 4008004);
    }
}

TEST_F(TubeTables, KeepTheStageBoundedWhateverTheFilesHold)
{
    // The widest swings that a pair can hold and still be taken: from ground to the supply at every step.
    std::vector<float> swings(kEntries);
    for (size_t i = 0; i < kEntries; ++i)
        swings[i] = (i / 1001 + i % 1001) % 2 == 0 ? 0.0f : 398.0f;
    write(plate, swings);
    write(cathode, swings);
    const auto tables = zor::TubeTables::loadOrCompute(folder, {});
    // Had the pair been replaced, the rest would run on ordinary tables and prove nothing about
    // extreme ones.
    ASSERT_EQ(read(plate), swings) << "taken as they are";

    constexpr size_t kBlock = 64;
    ZOR_TubeModel tube;
    tube.prepare(48000, kBlock);
    tube.getStage().setTables(*tables);
    std::vector<zor::Stereo> input(48000), output(input.size());
    // A square wave of 100 frames, 480 Hz at this rate, jumps between the extremes instead of
    // gliding. The 48000 frames make 750 whole blocks, so no subspan below runs past the end.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = zor::bothChannels(i % 100 < 50 ? 2.0 : -2.0);

    float largest = 0.0f;
    for (size_t start = 0; start < input.size(); start += kBlock)
    {
        tube.process({1.0, 1.0, 1.0, 0.5, 0.5, 0.5}, std::span(input).subspan(start, kBlock),
                     std::span(output).subspan(start, kBlock));
        for (const zor::Stereo frame : std::span(output).subspan(start, kBlock))
            largest =
                std::max({largest, static_cast<float>(std::abs(frame[0])), static_cast<float>(std::abs(frame[1]))});
    }
    EXPECT_LT(largest, 20.0f);
}

TEST_F(TubeTables, WorkOnAFullDiskAndLeaveNoHalfFile)
{
    // The limit is far below the 4008004 bytes that a file needs, so the writes fail partway. The
    // computed tables must still serve, and the unfinished files must be gone.
    const test::FullDisk fullDisk(100000);
    EXPECT_NEAR(load().cathodeVolts, 2.2, 0.05);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 0);
}
} // namespace
