#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace zor
{
/** Whether SQLite finds the file damaged: not a database, or with pages that do not hold together. A file that is
    missing, busy or cannot be opened is not. It only reads. */
bool isDamagedDatabase(const juce::File& file);

/** Moves the file and its write-ahead journal beside it, under a free name that says it is damaged, and gives where
    the file went. Nothing is deleted but the journal's index of shared memory, which SQLite makes again. */
std::optional<juce::File> setAsideDamagedDatabase(const juce::File& file);
} // namespace zor
