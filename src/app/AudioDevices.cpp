#include "app/AudioDevices.h"

namespace zor
{
namespace
{
/** Another device type, which scans for its devices only when it is first asked about them after a request to
    scan, and so never for a request that nothing follows up. */
class ScannedWhenAsked : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    explicit ScannedWhenAsked(std::unique_ptr<juce::AudioIODeviceType> scanned)
        : AudioIODeviceType(scanned->getTypeName()), type(std::move(scanned))
    {
        type->addListener(this);
    }

    ~ScannedWhenAsked() override { type->removeListener(this); }

    void scanForDevices() override { needsScan = true; }

    juce::StringArray getDeviceNames(bool wantInputNames) const override
    {
        return scanned().getDeviceNames(wantInputNames);
    }

    int getDefaultDeviceIndex(bool forInput) const override { return scanned().getDefaultDeviceIndex(forInput); }

    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override
    {
        return scanned().getIndexOfDevice(device, asInput);
    }

    bool hasSeparateInputsAndOutputs() const override { return scanned().hasSeparateInputsAndOutputs(); }

    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName,
                                      const juce::String& inputDeviceName) override
    {
        return scanned().createDevice(outputDeviceName, inputDeviceName);
    }

private:
    juce::AudioIODeviceType& scanned() const
    {
        if (std::exchange(needsScan, false))
            type->scanForDevices();
        return *type;
    }

    void audioDeviceListChanged() override { callDeviceChangeListeners(); }

    const std::unique_ptr<juce::AudioIODeviceType> type;
    mutable bool needsScan = true;
};

void addIfMade(juce::OwnedArray<juce::AudioIODeviceType>& types, juce::AudioIODeviceType* type)
{
    if (type != nullptr)
        types.add(type);
}
} // namespace

void AudioDevices::createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // The first type with devices is the one used when nothing is saved, so ALSA, which nearly always has some,
    // comes first, and JACK is scanned then only where ALSA has none.
    addIfMade(types, juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    if (auto* jack = juce::AudioIODeviceType::createAudioIODeviceType_JACK())
        types.add(new ScannedWhenAsked(std::unique_ptr<juce::AudioIODeviceType>(jack)));
}
} // namespace zor
