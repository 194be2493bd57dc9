/*
 * Connects the waveform, its overlays, the sample box, the buttons and the browser panel to the
 * engine and the library. Choices come in through callbacks and lead to the load, clear and import
 * methods, and the result comes back as a message that makes refreshSampleView read the current
 * state again. A load that fails sends no such message, so the load methods refresh by themselves.
 * Loop and stretch take another path, from their parameters to modeChanged, which keeps them from
 * being on together.
 */
#include "ui/samples/editor/SampleEditor.h"

#include "library/AudioFiles.h"
#include "library/imported/ImportedLibraryTask.h"
#include "params/ModelManager.h"
#include "presets/PresetManager.h"
#include "processor/SampleChoice.h"
#include "ui/controls/Commands.h"
#include "ui/controls/Placement.h"
#include "ui/samples/browser/SampleBrowserPanel.h"
#include "ui/samples/dialogs/ImportFolderDialog.h"

namespace
{
constexpr int kPreparationDelayMs = 1500;
constexpr auto kTextFirst = ZOR_ImageParameterButton::Layout::textFirst;
const juce::Rectangle<int> kWaveformBounds{20, 40, 380, 86};
const juce::Rectangle<int> kDropProgressBounds{20, 128, 380, 16};
} // namespace

ZOR_SampleEditor::ZOR_SampleEditor(ZOR_EditorInterface& owner)
    : editor(owner),
      loopButton(owner, Param::samplerLoopOn, kColourSamplerOrange, zor::Icon(ArtworkData::loop_svg), "loop",
                 kTextFirst, Help::loop),
      trackButton(owner, Param::samplerKeyFollow, kColourSamplerOrange, zor::Icon(ArtworkData::keys_svg), "track",
                  kTextFirst, Help::samplerKeyFollow),
      stretchButton(owner, Param::samplerStretchOn, kColourSamplerOrange, zor::Icon(ArtworkData::stretch_svg),
                    "stretch", kTextFirst, Help::stretch),
      saveToFactoryButton(owner, kColourSamplerOrange, zor::Icon(ArtworkData::pencil_svg), {}, kTextFirst),
      loopOn(owner.getParameterManager(), Param::samplerLoopOn, [this](auto) { modeChanged(loopOn, stretchOn); }),
      stretchOn(owner.getParameterManager(), Param::samplerStretchOn, [this](auto) { modeChanged(stretchOn, loopOn); }),
      engineMessages(owner.getLevelManager(), *this, Delivery::synchronous),
      presetMessages(owner.getPresetManager(), *this, Delivery::asynchronous),
      libraryMessages(owner.getSampleManager(), *this, Delivery::asynchronous)
{
    // Comes before placeChildren, which reads the width.
    setSize(420, 200);
    placeChildren();
    connectChildren();
    // Has to follow connectChildren, because the panel takes copies of the callbacks that are set
    // there.
    createBrowserPanel();
    refreshSampleView();
    // Brings the markers and number boxes in line with the parameters at the start. One binding is
    // enough, as modeChanged reads both.
    loopOn.sendCurrentValue();

    // Late, so that it costs the start nothing.
    startTimer(kPreparationDelayMs);
}

ZOR_SampleEditor::~ZOR_SampleEditor()
{
    // The import task belongs to the library and not to this editor, so the callback is taken off
    // when the editor goes.
    editor.getSampleManager().getImportTask().onDropFailed = nullptr;
}

void ZOR_SampleEditor::timerCallback()
{
    // The timer serves as a single delayed call.
    stopTimer();

    // The analysis files are kept up to date whether the browser is ever opened or not.
    browserPanel->catchUpWithLibrary();
    editor.getSampleManager().getImportTask().runFirstLibraryPreparation();
}

void ZOR_SampleEditor::placeChildren()
{
    // The overlays get the same bounds as the waveform and are placed after it, so they lie in
    // front of it.
    zor::place(*this, waveformView, kWaveformBounds);
    zor::place(*this, playPositionOverlay, kWaveformBounds);
    zor::place(*this, markerOverlay, kWaveformBounds);
    zor::place(*this, stretchOverlay, kWaveformBounds);
    zor::place(*this, sampleBox, {20, 10, 164, 20});
    zor::place(*this, saveToFactoryButton, {186, 10, 24, 20});
    zor::place(*this, trackButton, {214, 10, 56, 20});
    zor::place(*this, loopButton, {274, 10, 52, 20});
    zor::place(*this, stretchButton, {330, 10, 70, 20});
    zor::place(*this, markerDisplays, {0, 144, getWidth(), 48});
    // Added without being made visible, since it shows itself when an import of folders starts and
    // hides itself afterwards.
    addChildComponent(dropProgress);
    dropProgress.setBounds(kDropProgressBounds);
    editor.registerAnimatedComponent(playPositionOverlay);
}

void ZOR_SampleEditor::connectChildren()
{
    // The callback captures nothing, so it does not depend on this editor being alive.
    editor.getSampleManager().getImportTask().onDropFailed = [](const auto& problem)
    { zor::showNotice("Oops!", problem); };
    sampleBox.openBrowser = [this] { return openBrowserFromSampleBox(); };
    sampleBox.onChooseSample = [this](const auto& uuid) { loadSampleByUuid(uuid); };
    sampleBox.onChooseRecent = [this](const auto& recent) { loadRecentSample(recent); };
    sampleBox.onClearSample = [this] { clearCurrentSample(); };
    sampleBox.onImportSamples = [this] { importSamplesWithChooser(); };
    waveformView.relocateButton.onClick = [this] { relocateMissingSample(); };
    waveformView.forgetButton.onClick = [this] { forgetMissingSample(); };
    saveToFactoryButton.onClick = [this] { sendActionMessage(zor::command::kShowSaveSampleToFactory); };
    stretchButton.onClick = [this]
    {
        // Turning the stretch on with the button starts from the default length. Turning it off
        // leaves the length alone.
        if (stretchButton.getToggleState())
            editor.getParameterManager().resetParameterToDefault(Param::samplerStretchLength);
    };
}

bool ZOR_SampleEditor::openBrowserFromSampleBox()
{
    // Read at each click, so a change of the setting takes effect the next time the box is opened.
    if (editor.getModelManager().getBool(Setting::classicSampleMenu))
        return false;

    browserPanel->open(*editor.getPopupParent(), sampleBox);
    return true;
}

void ZOR_SampleEditor::createBrowserPanel()
{
    browserPanel = std::make_unique<ZOR_SampleBrowserPanel>(editor);
    // These are copies: a callback that is replaced in the sample box later on does not reach the
    // panel.
    browserPanel->onLoadSample = sampleBox.onChooseSample;
    browserPanel->onClearSample = sampleBox.onClearSample;
    browserPanel->onImportSamples = sampleBox.onImportSamples;
    browserPanel->onFavouritesChanged = [this] { refreshSampleView(); };
    browserPanel->onSetImportFolder = [this] { ZOR_ImportFolderDialog::showOver(*editor.getPopupParent(), editor); };
}

// The parameter that has just changed wins and the other is switched off: with the stretch on,
// turning the loop on sets the stretch to 0. If that leads back here with the roles swapped, the
// changed value is 0 and the condition fails, so the two cannot keep switching each other.
void ZOR_SampleEditor::modeChanged(const zor::ParameterBinding& changed, zor::ParameterBinding& other)
{
    // A sample is looped or stretched, never both.
    if (changed.getValue() > 0.5f && other.getValue() > 0.5f)
        other.setValue(0.0f);

    // Both values are read after the possible switch above, so the displays get the final state.
    markerOverlay.setStretchMode(stretchOn.getValue() > 0.5f);
    markerDisplays.setMode(loopOn.getValue() != 0.0f, stretchOn.getValue() > 0.5f);
}

// The message says only that something changed, and the refresh reads the state itself. It
// therefore does not matter that engine messages arrive at once and those of the presets and the
// library later.
void ZOR_SampleEditor::messageReceived(const ZOR_Message& message)
{
    switch (message.type)
    {
        case MessageType::sampleAssigned:
        case MessageType::sampleCleared:
        case MessageType::presetLoaded:
        case MessageType::samplesReloaded: refreshSampleView(); break;
        default: break;
    }
}

void ZOR_SampleEditor::refreshSampleView()
{
    const auto& library = editor.getSampleManager();
    const auto missingUuid = library.getMissingUuid();
    // Stays null while a file is missing even if the sampler still holds a sample, which also
    // hides the markers below.
    const auto sample = missingUuid ? nullptr : editor.getLevelManager().getCurrentSample();

    // A missing file leaves the sampler with the sample that it had, which can still be filed into the library.
    if (missingUuid)
    {
        // The missing sample may have no row in the library, for instance when there is no record
        // to take a name from.
        const bool hasRow = library.indexOfUuid(*missingUuid).has_value();
        waveformView.showMissingSample(hasRow);
        sampleBox.showSample(hasRow ? library.findSampleByUuid(*missingUuid).name : "", *missingUuid);
    }
    else
    {
        // Without a sample a record made up on the spot carries the placeholder text, so the box
        // is filled the same way in both cases.
        const auto record =
            sample != nullptr ? sample->getDescriptor() : ZOR_SampleDescriptor{.name = " (no sample loaded) "};
        waveformView.showSample(sample);
        sampleBox.showSample(record.name, record.uuid);
        saveToFactoryButton.setVisible(sample != nullptr);
    }

    markerOverlay.setVisible(sample != nullptr);
}

void ZOR_SampleEditor::loadSampleByUuid(const juce::String& uuid)
{
    // A sample that loads announces itself; one that is missing does not.
    if (!zor::chooseSample(editor.getProcessorInterface(), uuid))
        refreshSampleView();
}

void ZOR_SampleEditor::loadRecentSample(const ZOR_SampleDescriptor& recent)
{
    // Passes on the whole record and not just its uuid. As above, a failure has to refresh the
    // view itself.
    if (!zor::chooseRecentSample(editor.getProcessorInterface(), recent))
        refreshSampleView();
}

void ZOR_SampleEditor::clearCurrentSample()
{
    editor.getLevelManager().clearSample(true);
    // Engine messages arrive synchronously, so a refresh set off by clearSample is over by now and
    // does not replace this text.
    sampleBox.showSample("(No Sample Loaded)", {});
}

void ZOR_SampleEditor::importSamplesWithChooser()
{
    filePrompt.ask(
        {"Please select the samples you want to load...", juce::File::getSpecialLocation(juce::File::userHomeDirectory),
         zor::audioFilePatterns(), zor::FilePrompt::kOpenFile | juce::FileBrowserComponent::canSelectMultipleItems},
        [this](const juce::Array<juce::File>& files)
        {
            juce::StringArray paths;
            for (const auto& file : files)
                paths.add(file.getFullPathName());
            takeIn(paths);
        },
        [this] { refreshSampleView(); });
}

bool ZOR_SampleEditor::isInterestedInFileDrag(const juce::StringArray& paths)
{
    // One usable path is enough to accept the drag: a folder next to a text file is taken, and
    // takeIn reports any problem after the drop.
    return std::ranges::any_of(paths, [](const juce::File& file)
                               { return file.isDirectory() || file.hasFileExtension(zor::kReadableAudioExtensions); });
}

void ZOR_SampleEditor::filesDropped(const juce::StringArray& paths, int, int)
{
    // The drag ends with the drop, so its state is cleared before takeIn can show a notice.
    fileDragExit(paths);
    takeIn(paths);
}

void ZOR_SampleEditor::takeIn(const juce::StringArray& paths)
{
    const auto outcome = zor::takeInAndChoose(editor.getProcessorInterface(), paths);
    // Folders are imported in the background, so the call above returns before they are in and the
    // progress line takes over. The two conditions are independent: one drop can start an import
    // and still have a problem to report.
    if (outcome.importsFolders)
        dropProgress.follow();
    if (const auto problem = outcome.describeProblem(); problem.isNotEmpty())
        zor::showNotice("Oops!", problem);
}

void ZOR_SampleEditor::relocateMissingSample()
{
    auto& library = editor.getSampleManager();
    const auto record = library.findSampleByUuid(library.getMissingUuid().value_or(""));

    // The answer comes later, so the uuid is copied now. The chosen file then goes to the sample
    // that was missing when the question was asked, even if another one is missing by then.
    filePrompt.askForOne({"Choose a directory...", ZOR_SampleManager::getSampleFile(record), zor::audioFilePatterns(),
                          zor::FilePrompt::kOpenFile},
                         [this, &library, uuid = record.uuid](const juce::File& file)
                         {
                             // On success the sample is selected again by the same uuid, which now
                             // leads to the new file. On failure the sampler is left as it was.
                             if (const auto result = library.relocateSample(uuid, file); result.failed())
                                 zor::showNotice("Oops!", result.getErrorMessage());
                             else
                                 editor.getLevelManager().selectSampleByUuid(
                                     uuid, ZOR_LevelManagerInterface::kStoredRootNote, false);
                         });
}

void ZOR_SampleEditor::forgetMissingSample()
{
    // Only the row goes: the file may be unreadable for the moment, or have come back.
    auto& library = editor.getSampleManager();
    // The sampler is cleared only once the row is gone. If the deletion fails, the sample stays
    // missing and can still be relocated.
    if (library.deleteSample(library.findSampleByUuid(library.getMissingUuid().value_or("")), false).wasOk())
        editor.getLevelManager().clearSample(true);
}
