#pragma once

#include "library/FileManager.h"

namespace zor
{
/** A fresh folder under "Temp" for one export or import. It removes only itself, since another instance of the
    program may be at work beside it. */
class ScratchFolder
{
public:
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }

    bool wasMade() const { return folder.isDirectory(); }

    const juce::File folder =
        ZOR_FileManager::getInstance()->dataFolder.getChildFile("Temp").getChildFile(juce::Uuid().toString());

    JUCE_DECLARE_NON_COPYABLE(ScratchFolder)
};
} // namespace zor
