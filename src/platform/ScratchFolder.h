#pragma once

#include "platform/FolderLock.h"

#include <optional>

namespace zor
{
/** A fresh folder for the scratch files of one job. It is held, as a draft is, from before it has its name until it
    is gone, so that a folder that nobody holds was left by an instance that died. It removes only itself, since other
    instances may be at work beside it. Any thread but the audio thread. */
class ScratchFolder
{
    std::optional<FolderLock> lock; ///< first, since making the folder takes it

public:
    explicit ScratchFolder(const juce::File& parent);
    ~ScratchFolder();

    bool wasMade() const { return lock.has_value(); }

    const juce::File folder;

private:
    juce::File makeHeld(const juce::File& parent);

    JUCE_DECLARE_NON_COPYABLE(ScratchFolder)
};

/** Makes `folder` where it is missing, for this user alone, and gives it back; gives an empty file where it cannot be
    made, or is a link or a folder that somebody else can reach, as one of that name in the shared temporary folder
    may be. */
juce::File privateFolder(const juce::File& folder);

/** Removes, with all they hold, the scratch folders in `parent` that nobody holds: those of instances that died,
    and the empty ones that a death left before they had their names. It follows no link, and takes nothing else. */
void removeAbandonedScratchFolders(const juce::File& parent);
} // namespace zor
