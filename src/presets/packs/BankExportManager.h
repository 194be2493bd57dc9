#pragma once

#include "bus/MessageBroadcaster.h"
#include "interfaces/ProcessorInterface.h"
#include "presets/packs/PackProgress.h"
#include "presets/packs/PackResult.h"

namespace zor
{
struct Manifest;

inline constexpr auto kPackExtension = ".qvopack";
inline constexpr auto kPackPatterns = "*.qvopack;*.qvozpack";
inline constexpr auto kBankImageName = "bank.png";

bool isPackFile(const juce::File& file);
juce::File bankImageFile(const juce::String& bank);
} // namespace zor

/** Carries banks between computers as packs, and gives them their covers. A pack is a ZIP archive of a bank's files,
    the audio of its samples and a manifest.

    The window exports and imports in the background, one run at a time: a run posts `packRunChanged` as it begins
    and again once it has ended, when the preset list and the sample library have taken what an import brought. A
    cancelled run leaves nothing behind. Everything but the export itself is for the message thread; it posts
    `bankImageChanged`. */
class ZOR_BankExportManager : public ZOR_MessageBroadcaster, private juce::Thread, private juce::AsyncUpdater
{
public:
    enum class Run
    {
        none,
        exporting,
        importing
    };

    explicit ZOR_BankExportManager(ZOR_ProcessorInterface& owner);
    ~ZOR_BankExportManager() override;

    /** Any thread. */
    PackOutcome exportPackFile(const juce::String& bank, const juce::File& packFile, zor::PackProgress& progress);
    PackOutcome exportPackFile(const juce::String& bank, const juce::File& packFile);

    /** Nothing enters the library until the whole archive has proved sound. When a later step fails, what came before
        it stays, and importing again completes it. No file of the bank is replaced. */
    PackOutcome importPackFile(const juce::File& packFile);

    /** Refused, with false, while a run is going. */
    bool startExport(const juce::String& bank, const juce::File& packFile);
    bool startImport(const juce::File& packFile);

    /** From the start of a run until its outcome is taken. */
    Run getRun() const { return current; }
    const juce::String& getRunName() const { return runName; } ///< the bank, or the pack file's name
    const zor::PackProgress& getProgress() const { return progress; }
    void cancelRun() { progress.cancel(); }

    /** The outcome of a run that has ended, once. */
    std::optional<PackOutcome> takeOutcome();

    PackOutcome storeBankImage(const juce::String& bank, const juce::File& imageFile);

private:
    PackOutcome unpackAndInstall(const juce::File& packFile, zor::PackProgress& watch);
    PackOutcome install(const zor::Manifest& manifest, const juce::File& unpackedFolder, zor::PackProgress& watch);
    void takeIntoLists();

    bool start(Run kind, const juce::String& name, std::function<PackOutcome()> work);
    void run() override;
    void handleAsyncUpdate() override;

    ZOR_ProcessorInterface& processor;

    Run current = Run::none;
    juce::String runName;
    zor::PackProgress progress;

    // The run's thread has these from its start until it posts its end.
    std::function<PackOutcome()> job;
    std::optional<PackOutcome> outcome;
    bool hasAddedToLibrary = false; ///< so the lists have to read it again
    bool outcomeIsReady = false;
};
