#pragma once

#include "platform/Folders.h"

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

    /** A row may name its file by another path than the scan found, through a link. */
    void remove(const juce::File& file)
    {
        auto listed = file;
        if (!files.contains(file))
        {
            const auto id = idOf(file);
            const auto known = id ? filesById().find(*id) : filesById().end();
            if (known == filesById().end())
                return;
            listed = known->second;
        }

        if (files.erase(listed) > 0)
            byName[listed.getFileName().toLowerCase()].erase(listed);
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
    /** Made when it is first needed, which it seldom is: asking the system about every file takes a while. */
    const std::map<EntryId, juce::File>& filesById()
    {
        if (!byId)
        {
            byId.emplace();
            for (const auto& file : files)
                if (const auto id = idOf(file))
                    byId->emplace(*id, file);
        }
        return *byId;
    }

    std::set<juce::File> files;
    std::map<juce::String, std::set<juce::File>> byName;
    std::optional<std::map<EntryId, juce::File>> byId;
};
} // namespace zor
