#include "ui/presets/PackDialogs.h"

#include "platform/ImageDecoding.h"
#include "platform/Paths.h"
#include "presets/packs/BankExportManager.h"
#include "ui/controls/LookAndFeel.h"

namespace zor
{
namespace
{
constexpr int kOpenFile = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
constexpr int kSaveFile = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;

/** The framework's own preview would hand any file that is clicked to its image loaders. */
class ImagePreview : public juce::FilePreviewComponent
{
public:
    ImagePreview() { setSize(200, 200); }

private:
    void selectedFileChanged(const juce::File& file) override
    {
        image = decodeImage(file);
        repaint();
    }

    void paint(juce::Graphics& g) override
    {
        if (!image.isValid())
            return;

        auto area = getLocalBounds().withSizeKeepingCentre(getWidth(), getWidth()).reduced(8);
        g.setColour(kColourText);
        g.setFont(LookAndFeel_ZOR::getTextFont14());
        g.drawText(juce::String(image.getWidth()) + " x " + juce::String(image.getHeight()) + " pixels",
                   area.removeFromBottom(20), juce::Justification::centred);
        g.drawImage(image, area.toFloat(), juce::RectanglePlacement::onlyReduceInSize);
    }

    juce::Image image;
};

/** The home folder stands in on a system that has no desktop folder. */
juce::File desktop()
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
    return folder.isDirectory() ? folder : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

void showPackResult(const PackOutcome& outcome)
{
    // Each box opens over the one before it, so the message that is to be read first goes up last.
    const auto messages = messagesFor(outcome);
    for (auto message = messages.rbegin(); message != messages.rend(); ++message)
        showNotice(message->title, message->text);
}
} // namespace

void PackDialogs::exportBank(const juce::String& bank)
{
    prompt.askForOne(
        {"Choose where to export the pack...", childNamed(desktop(), bank + kPackExtension), "*", kSaveFile},
        [this, bank](const juce::File& file) { showPackResult(packs.exportPackFile(bank, file)); });
}

void PackDialogs::importBank()
{
    prompt.askForOne({"Choose the pack you want to import...", desktop(), kPackPatterns, kOpenFile},
                     [this](const juce::File& file)
                     {
                         if (isPackFile(file))
                             showPackResult(packs.importPackFile(file));
                     });
}

void PackDialogs::addBankImage(const juce::String& bank)
{
    if (imagePreview == nullptr)
        imagePreview = std::make_unique<ImagePreview>();

    prompt.askForOne({"Choose an image to open...", desktop().getChildFile(kBankImageName), "*.png;*.bmp", kOpenFile,
                      imagePreview.get()},
                     [this, bank](const juce::File& file) { showPackResult(packs.storeBankImage(bank, file)); });
}
} // namespace zor
