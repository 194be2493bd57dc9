#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <set>

namespace zor
{
/** Files that no row has claimed yet, in the order of their paths. Names compare without regard to case. */
class FileSet
{
public:
    explicit FileSet(const std::vector<juce::File>& found) : files(found.begin(), found.end())
    {
        for (const auto& file : files)
            byName[file.getFileName().toLowerCase()].insert(file);
    }

    void remove(const juce::File& file)
    {
        if (files.erase(file) > 0)
            byName[file.getFileName().toLowerCase()].erase(file);
    }

    bool hasName(const juce::String& name) { return !byName[name.toLowerCase()].empty(); }

    /** Takes out the file with this name, provided that there is exactly one. */
    std::optional<juce::File> takeUniqueByName(const juce::String& name)
    {
        const auto& matches = byName[name.toLowerCase()];
        if (matches.size() != 1)
            return std::nullopt;

        auto file = *matches.begin();
        remove(file);
        return file;
    }

    auto begin() const { return files.begin(); }
    auto end() const { return files.end(); }

private:
    std::set<juce::File> files;
    std::map<juce::String, std::set<juce::File>> byName;
};
} // namespace zor
