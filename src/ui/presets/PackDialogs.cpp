/*
 * Puts a file chooser in front of the pack operations and passes the chosen file to the pack
 * manager. An export or import is merely started here, and its result is not awaited. Storing a
 * bank image gives its outcome directly, and showPackResult turns that into message boxes.
 */
#include "ui/presets/PackDialogs.h"

#include "platform/ImageDecoding.h"
#include "platform/Paths.h"
#include "presets/packs/BankExportManager.h"
#include "ui/controls/Text.h"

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
        // Replaces the last preview even if the result is invalid. Paint then draws nothing, so
        // the picture of one file does not linger beside the name of another.
        image = decodeImage(file);
        repaint();
    }

    void paint(juce::Graphics& g) override
    {
        if (!image.isValid())
            return;

        // At the initial 200 x 200 the area is 184 x 184. The caption cuts 20 from its bottom and
        // must do so before the image is drawn into the 184 x 164 that remain.
        auto area = getLocalBounds().withSizeKeepingCentre(getWidth(), getWidth()).reduced(8);
        drawCaption(g, juce::String(image.getWidth()) + " x " + juce::String(image.getHeight()) + " pixels",
                    area.removeFromBottom(20), kColourText, juce::Justification::centred);
        // A larger image is scaled down in proportion; a smaller one keeps its size.
        g.drawImage(image, area.toFloat(), juce::RectanglePlacement::onlyReduceInSize);
    }

    juce::Image image;
};

juce::File desktop()
{
    return userFolder(juce::File::userDesktopDirectory);
}

} // namespace

void showPackResult(const PackOutcome& outcome)
{
    showInTurn(messagesFor(outcome));
}

void PackDialogs::exportBank(const juce::String& bank)
{
    if (packs.getRun() != ZOR_BankExportManager::Run::none)
        return;

    // The callback holds its own copy of the bank's name, as the reference need not last until the
    // user has chosen.
    prompt.askForOne({"Choose where to export the pack...", childNamed(desktop(), bank + kPackExtension), "*",
                      FilePrompt::kSaveFile},
                     [this, bank](const juce::File& file) { std::ignore = packs.startExport(bank, file); });
}

void PackDialogs::importBank()
{
    if (packs.getRun() != ZOR_BankExportManager::Run::none)
        return;

    prompt.askForOne({"Choose the pack you want to import...", desktop(), kPackPatterns, FilePrompt::kOpenFile},
                     [this](const juce::File& file)
                     {
                         // The chooser's patterns only filter what is listed, so the choice itself
                         // is tested too. A file that fails the test is ignored without a message.
                         if (isPackFile(file))
                             std::ignore = packs.startImport(file);
                     });
}

void PackDialogs::addBankImage(const juce::String& bank)
{
    // Made on first use and then kept, since the chooser gets only a bare pointer. It is declared
    // before prompt and so outlives it.
    if (imagePreview == nullptr)
        imagePreview = std::make_unique<ImagePreview>();

    prompt.askForOne({"Choose an image to open...", desktop().getChildFile(kBankImageName), "*.png;*.bmp",
                      FilePrompt::kOpenFile, imagePreview.get()},
                     [this, bank](const juce::File& file) { showPackResult(packs.storeBankImage(bank, file)); });
}
} // namespace zor
