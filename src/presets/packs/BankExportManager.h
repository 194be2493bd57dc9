#pragma once

#include "bus/MessageBroadcaster.h"
#include "interfaces/ProcessorInterface.h"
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
    the audio of its samples and a manifest. Message thread only; it posts `bankImageChanged`. */
class ZOR_BankExportManager : public ZOR_MessageBroadcaster
{
public:
    explicit ZOR_BankExportManager(ZOR_ProcessorInterface& owner) : processor(owner) {}

    PackOutcome exportPackFile(const juce::String& bank, const juce::File& packFile);

    /** Nothing enters the library until the whole archive has proved sound. When a later step fails, what came before
        it stays, and importing again completes it. No file of the bank is replaced. */
    PackOutcome importPackFile(const juce::File& packFile);

    PackOutcome storeBankImage(const juce::String& bank, const juce::File& imageFile);

private:
    PackOutcome install(const zor::Manifest& manifest, const juce::File& unpackedFolder);

    ZOR_ProcessorInterface& processor;
};
