#pragma once

#include "library/FileManager.h"

namespace zor
{
// Where a sample came from.
inline constexpr auto kUserSource = "user";
inline constexpr auto kFactorySource = "factory";
inline constexpr auto kSoundDesignerSource = "SoundDesigner";

inline constexpr int kUnpitchedNote = 12;
} // namespace zor

/** The record of one library sample: its row of the database, and its place in the sample manager's list. */
struct ZOR_SampleDescriptor
{
    int id = 0; ///< of the row; 0 for a record that did not come from the database
    juce::String name = "not-set";
    juce::String local_path{}; ///< the stored path (see ZOR_FileManager), or the same as `linkPath`
    juce::String hash{};       ///< never computed here, only kept
    juce::String uuid{};       ///< how presets, favourites, recents and analysis files refer to the sample
    juce::String midiNote{};   ///< the root note in decimal; may be empty
    juce::String tags{};
    juce::String type{};
    double detectedPitch = 0.0; ///< in Hz
    juce::String primaryTag = zor::kImportedTag;
    int index = 0;
    juce::String source = zor::kUserSource;
    juce::String linkPath{}; ///< the full path of a file that was left outside the library; empty for all others

    /** Audio without a pitch has no note, and counts as C0. */
    int getRootNote() const { return midiNote.isEmpty() ? zor::kUnpitchedNote : midiNote.getIntValue(); }

    bool isLinked() const { return linkPath.isNotEmpty(); }
    bool isImported() const { return !isLinked() && local_path.startsWith(zor::kImportedPathPrefix); }

    void linkTo(const juce::File& file) { linkPath = local_path = file.getFullPathName(); }

    void setStoredPath(const juce::String& storedPath)
    {
        local_path = storedPath;
        linkPath.clear();
    }

    bool operator==(const ZOR_SampleDescriptor&) const = default;
};
