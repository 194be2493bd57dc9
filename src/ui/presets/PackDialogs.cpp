#include "ui/presets/PackDialogs.h"

#include "platform/ImageDecoding.h"
#include "platform/Paths.h"
#include "presets/packs/BankExportManager.h"
#include "ui/controls/LookAndFeel.h"
#include "ui/presets/Notice.h"

namespace zor
{
namespace
{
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
    choose({"Choose where to export the pack...", childNamed(desktop(), bank + kPackExtension), "*",
            juce::FileBrowserComponent::saveMode},
           [this, bank](const juce::File& file) { showPackResult(packs.exportPackFile(bank, file)); });
}

void PackDialogs::importBank()
{
    choose({"Choose the pack you want to import...", desktop(), kPackPatterns, juce::FileBrowserComponent::openMode},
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

    choose({"Choose an image to open...", desktop().getChildFile(kBankImageName), "*.png;*.bmp",
            juce::FileBrowserComponent::openMode, imagePreview.get()},
           [this, bank](const juce::File& file) { showPackResult(packs.storeBankImage(bank, file)); });
}

void PackDialogs::choose(const Question& question, std::function<void(const juce::File&)> onChosen)
{
    chooser = std::make_unique<juce::FileChooser>(question.title, question.start, question.patterns);
    chooser->launchAsync(
        question.mode | juce::FileBrowserComponent::canSelectFiles,
        [onChosen = std::move(onChosen)](const juce::FileChooser& closed)
        {
            if (const auto file = closed.getResult(); file != juce::File())
                onChosen(file);
        },
        question.preview);
}
} // namespace zor
