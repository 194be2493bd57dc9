#include "ui/samples/dialogs/ImportFolderDialog.h"

#include "library/SampleManager.h"
#include "ui/controls/LookAndFeel.h"
#include "ui/controls/Prompts.h"
#include "ui/samples/LibraryPalette.h"

using namespace zor::library_palette;

namespace
{
constexpr int kPollMs = 66;
constexpr int kPanelWidth = 400;
constexpr int kMargin = 20;
constexpr int kContentWidth = kPanelWidth - 2 * kMargin;
constexpr int kTitleHeight = 20;
constexpr int kGap = 12;
constexpr int kBarHeight = 6;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kGapAboveBottomRow = 16;
constexpr float kPanelCorner = 6.0f;

/** The property under which the parent holds its dialog. */
constexpr auto kOwnership = "importFolderDialog";

juce::Font bodyFont()
{
    return LookAndFeel_ZOR::getTextFont(13.5f);
}

/** The framework breaks lines only at spaces, and a path may have none. */
juce::String breakLongWords(const juce::String& text)
{
    const auto font = bodyFont();
    juce::String result, word;
    for (const auto character : text)
    {
        if (font.getStringWidthFloat(word + character) > kContentWidth)
        {
            const int cut = word.lastIndexOfChar('/') > 0 ? word.lastIndexOfChar('/') + 1 : word.length();
            result << word.substring(0, cut) << "\n";
            word = word.substring(cut);
        }

        word += character;
        if (character == ' ')
            result << std::exchange(word, {});
    }
    return result + word;
}

juce::TextLayout layOutBody(const zor::ImportFolderView& view)
{
    juce::AttributedString text;
    for (int i = 0; i < view.lines.size(); ++i)
        text.append((i > 0 ? "\n\n" : "") + breakLongWords(view.lines[i]), bodyFont(),
                    i == 0 && view.isSettings ? kBrightText : kText);

    juce::TextLayout layout;
    layout.createLayout(text, kContentWidth);
    return layout;
}

int heightOf(const juce::TextLayout& layout)
{
    return static_cast<int>(std::ceil(layout.getHeight()));
}
} // namespace

ZOR_ImportFolderDialog::BoxButton::BoxButton(const juce::String& name, bool isFilled) : Button(name), filled(isFilled)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

int ZOR_ImportFolderDialog::BoxButton::getPreferredWidth() const
{
    constexpr int kPadding = 32;
    return std::max(static_cast<int>(std::ceil(bodyFont().getStringWidthFloat(getButtonText()))), kPadding) + kPadding;
}

void ZOR_ImportFolderDialog::BoxButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const auto shape = getLocalBounds().toFloat().reduced(0.75f);
    const float corner = shape.getHeight() / 2.0f;
    const float strength = isEnabled() ? 1.0f : 0.4f;

    if (filled)
    {
        g.setColour(kColourAccentYellow.withAlpha((isPressed ? 0.8f : 1.0f) * strength));
        g.fillRoundedRectangle(shape, corner);
        g.setColour(kTextOnAccent);
    }
    else
    {
        const bool isLit = isHovered && isEnabled();
        const auto colour = isLit ? kBrightText : kText.withMultipliedAlpha(strength);
        g.setColour(colour.withMultipliedAlpha(isLit ? 0.9f : 0.6f));
        g.drawRoundedRectangle(shape, corner, 1.5f);
        g.setColour(colour);
    }

    g.setFont(bodyFont());
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

void ZOR_ImportFolderDialog::showOver(juce::Component& parent, ZOR_EditorInterface& editor)
{
    if (parent.getProperties().contains(kOwnership))
        return;

    auto* const dialog = new ZOR_ImportFolderDialog(editor.getSampleManager().getImportTask());
    parent.getProperties().set(kOwnership, dialog);
    parent.addAndMakeVisible(dialog);
    dialog->setBounds(parent.getLocalBounds());
    dialog->toFront(false);
}

ZOR_ImportFolderDialog::ZOR_ImportFolderDialog(ZOR_ImportedLibraryTask& importTask) : task(importTask)
{
    for (auto* button : {&chooseButton, &showButton, &useDefaultButton, &secondaryButton, &primaryButton})
        addChildComponent(button);

    chooseButton.onClick = [this] { chooseFolder(); };
    showButton.onClick = [] { zor::showInFileBrowser(ZOR_FileManager::getInstance()->getImportedFolder()); };
    useDefaultButton.onClick = [this] { relocateTo(ZOR_FileManager::getInstance()->getDefaultImportedFolder()); };
    primaryButton.onClick = [this] { primaryClicked(); };
    secondaryButton.onClick = [this]
    {
        task.cancel();
        refresh();
    };

    refresh();
    startTimer(kPollMs);
}

void ZOR_ImportFolderDialog::refresh()
{
    if (task.getStatus() == zor::ImportStatus::finished && zor::hasNothingToReport(task.getResults()))
        task.dismissResults();

    const auto wanted = noticeShown ? zor::describeBusyNotice() : zor::describeTask(task);
    if (wanted == view)
        return;

    view = wanted;
    primaryButton.setButtonText(view.primaryText);
    primaryButton.setVisible(view.primaryText.isNotEmpty());
    secondaryButton.setButtonText(view.secondaryText);
    secondaryButton.setVisible(view.secondaryText.isNotEmpty());

    for (auto* button : {&chooseButton, &showButton, &useDefaultButton})
        button->setVisible(view.isSettings);
    showButton.setEnabled(view.canShowFolder);
    useDefaultButton.setEnabled(view.canUseDefault);

    layoutContent();
    repaint();
}

void ZOR_ImportFolderDialog::layoutContent()
{
    body = layOutBody(view);
    const int contentHeight = kTitleHeight + kGap + heightOf(body) + (view.progress ? kGap + kBarHeight : 0) +
                              (view.isSettings ? kGap + kButtonHeight : 0) + kGapAboveBottomRow + kButtonHeight;
    panelBounds = getLocalBounds().withSizeKeepingCentre(kPanelWidth, contentHeight + 2 * kMargin);

    auto content = panelBounds.reduced(kMargin);
    auto bottomRow = content.removeFromBottom(kButtonHeight);
    for (auto* button : {&primaryButton, &secondaryButton})
        if (button->isVisible())
        {
            button->setBounds(bottomRow.removeFromRight(button->getPreferredWidth()));
            bottomRow.removeFromRight(kButtonGap);
        }

    auto folderRow = content.withTrimmedBottom(kGapAboveBottomRow).removeFromBottom(kButtonHeight);
    for (auto* button : {&chooseButton, &showButton, &useDefaultButton})
    {
        button->setBounds(folderRow.removeFromLeft(button->getPreferredWidth()));
        folderRow.removeFromLeft(kButtonGap);
    }
}

void ZOR_ImportFolderDialog::paint(juce::Graphics& g)
{
    g.fillAll(kBackdrop);
    g.setColour(kPanelFill);
    g.fillRoundedRectangle(panelBounds.toFloat(), kPanelCorner);
    g.setColour(kLines);
    g.drawRoundedRectangle(panelBounds.toFloat().reduced(0.5f), kPanelCorner, 1.0f);

    auto content = panelBounds.reduced(kMargin);
    g.setColour(kBrightText);
    g.setFont(LookAndFeel_ZOR::getTextFont(17.0f));
    g.drawText(view.title, content.removeFromTop(kTitleHeight), juce::Justification::centredLeft, true);

    content.removeFromTop(kGap);
    body.draw(g, content.removeFromTop(heightOf(body)).toFloat());

    if (view.progress)
    {
        const auto bar = content.withTrimmedTop(kGap).withHeight(kBarHeight).toFloat();
        g.setColour(kLines);
        g.fillRoundedRectangle(bar, kBarHeight / 2.0f);
        g.setColour(kColourAccentYellow);
        g.fillRoundedRectangle(
            bar.withWidth(std::clamp(bar.getWidth() * *view.progress, bar.getHeight(), bar.getWidth())),
            kBarHeight / 2.0f);
    }
}

void ZOR_ImportFolderDialog::chooseFolder()
{
    if (ZOR_ImportedLibraryTask::isAnyTaskActive())
        return showBusyNotice();

    const auto start = view.canShowFolder && view.canUseDefault ? ZOR_FileManager::getInstance()->getImportedFolder()
                                                                : zor::userFolder(juce::File::userMusicDirectory);
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    chooser.askForOne({"Choose a folder for your imported samples", start, {}, flags},
                      [this](const juce::File& folder) { relocateTo(folder); });
}

void ZOR_ImportFolderDialog::relocateTo(const juce::File& folder)
{
    if (task.startRelocation(folder))
        refresh();
    else
        showBusyNotice();
}

void ZOR_ImportFolderDialog::showBusyNotice()
{
    // What this window's own task is doing speaks for itself.
    noticeShown = task.getStatus() == zor::ImportStatus::idle;
    refresh();
}

void ZOR_ImportFolderDialog::primaryClicked()
{
    if (view.isSettings)
        return close();

    if (noticeShown)
        noticeShown = false;
    else if (task.getStatus() != zor::ImportStatus::awaitingConfirmation)
        task.dismissResults();
    else if (task.getPlan().rejectionText.isNotEmpty())
        task.cancel();
    else
        task.confirmRelocation();
    refresh();
}

void ZOR_ImportFolderDialog::close()
{
    task.dismissResults();
    if (focusedBefore != nullptr && focusedBefore->isShowing())
        focusedBefore->grabKeyboardFocus();

    // This deletes the dialog, which the framework's buttons allow for.
    getParentComponent()->getProperties().remove(kOwnership);
}
