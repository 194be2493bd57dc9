#pragma once

#include "app/rig/RunningApp.h"

namespace test
{
/** Clicks, drags and types at random, with notes held and presets switching. */
class Monkey
{
public:
    /** To be made before the program starts. Whichever file chooser it opens is then answered with one of the things
        in `choices`, so that the monkey cannot browse its way out of the sandbox. */
    Monkey(RunningApp& target, const juce::File& choices, juce::int64 seed);

    void act();

    /** Releases every key, and closes every menu and dialog. */
    void letGo();

    /** Whether one of the last few actions could have been the command to delete a preset or a sample. */
    bool mayHaveDeleted() const { return actions <= deleteCommandCountsUntil; }

    int getNumActions() const { return actions; }

private:
    void useMainWindow();
    void visitSamplerPage();
    void useMenuOrDialog(const screen::Window& window);
    void noteDeleteCommand();
    juce::Point<int> anywhere();
    juce::Point<int> anywhereIn(juce::Rectangle<int> area);

    template <typename List>
    auto anyOf(const List& list)
    {
        return list[static_cast<size_t>(random.nextInt(static_cast<int>(std::size(list))))];
    }

    RunningApp& app;
    juce::Random random;
    int actions = 0;
    int deleteCommandCountsUntil = -1;
};
} // namespace test
