/*
 * Builds the settings list from top to bottom, with nextY as the running position: the order of
 * the add calls is the order on screen. The rows get callbacks that read and write the settings
 * live, and addToggle and addChoice return the row so that the constructor can replace a callback
 * or add a condition. Captions are not components; their positions are kept in `sections` and
 * drawn in paint.
 */
#include "ui/main/foot/SettingsWindow.h"

#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kWidth = 250;
constexpr int kRowHeight = 20;
constexpr int kSectionHeight = 26;
constexpr int kBottomMargin = 4;
} // namespace

TSSettingsWindow::TSSettingsWindow(ZOR_EditorInterface& owner)
    : Component("background"), editor(owner), settings(owner.getModelManager())
{
    addSection("general");
    addChoice("interface zoom", zoomChoices());
    addChoice("frequency meter (after restart)", spectrumChoices());

    addSection("note");
    addToggle("reset phase on new note", Setting::resetPhase);
    addToggle("velocity on new note", Setting::velocity);
    addToggle("FL Studio seq. mode", Setting::flMode);
    // A row that depends on another switch asks for its state at each paint and click, so it fades
    // or returns as soon as mouseUp repaints the window.
    addChoice("FL Studio octave shift", octaveShiftChoices()).isAvailable = whileOn(Setting::flMode);

    addSection("envelope");
    // The setting means bypass, so the switch shows its opposite: a stored true reads as off. The
    // click still flips the stored value, which turns the switch on.
    addToggle("blue volume attack on sampler", Setting::bypassSamplerEnvelope).isOn =
        std::not_fn(whileOn(Setting::bypassSamplerEnvelope));
    addToggle("reset ADSR level on new notes", Setting::resetEnvelopeToZero);

    addSection("filter");
    addToggle("filter DC fix", Setting::filterDcFix);

    addSection("sampler");
    addToggle("x-fade to sample start", Setting::crossfadeToSampleStart);
    addToggle("preview samples", Setting::samplePreview);
    addToggle("classic sample menu", Setting::classicSampleMenu);

    addSection("samples");
    addToggle("copy imported samples", Setting::copyImportedSamples);
    addImportFolderRow();

    addSection("v-mox");
    addToggle("v-mox glide", Setting::vmoxGlide);
    addToggle("lock v-mox to synth", Setting::vmoxLockToSynth).isAvailable = whileOn(Setting::vmoxSecondMode);
    addToggle("optimise v-mox phase", Setting::vmoxOptimisePhase).isAvailable = whileOn(Setting::vmoxSecondMode);
    addToggle("allow v-mox +c3", Setting::vmoxAboveC3).isAvailable = whileOn(Setting::vmoxSecondMode);

    // Seven captions and eighteen rows give 7 * 26 + 18 * 20 + 4 = 546.
    setSize(kWidth, nextY + kBottomMargin);
}

TSSettingsWindow::Choices TSSettingsWindow::zoomChoices() const
{
    // A zoom between the steps, such as 85%, still shows in the row, but no menu item is ticked.
    // Rounding keeps a small float error from having the same effect.
    return {.values = {70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200},
            .textOf = [](int percent) { return juce::String(percent) + "%"; },
            .get = [&e = editor] { return juce::roundToInt(e.getZoomFactor() * 100.0f); },
            .set = [&e = editor](int percent) { e.setZoomFactor(static_cast<float>(percent) / 100.0f); }};
}

TSSettingsWindow::Choices TSSettingsWindow::spectrumChoices() const
{
    // The value 0 means unset and reads as low, though the menu offers 1 to 4. Clamping keeps a
    // stray number inside the table: 7 reads as high.
    static constexpr std::array kNames{"low", "off", "low", "medium", "high"}; // by SpectrumSetting, from unset
    return {.values = {1, 2, 3, 4},
            .textOf = [](int value) { return kNames[static_cast<size_t>(std::clamp(value, 0, 4))]; },
            .get = [&s = settings] { return s.getInt(Setting::spectrum); },
            .set = [&s = settings](int value) { s.set(Setting::spectrum, value); }};
}

TSSettingsWindow::Choices TSSettingsWindow::octaveShiftChoices() const
{
    // Positive shifts get a plus sign, giving "+2 oct", "0 oct" and "-1 oct".
    return {.values = {2, 1, 0, -1, -2, -3, -4, -5},
            .textOf = [](int octaves) { return (octaves > 0 ? "+" : "") + juce::String(octaves) + " oct"; },
            .get = [&e = editor] { return e.getLevelManager().getFlOctaveShift(); },
            .set = [&s = settings](int octaves) { s.set(Setting::flOctaveShift, octaves); }};
}

std::function<bool()> TSSettingsWindow::whileOn(Setting setting) const
{
    return [this, setting] { return settings.getBool(setting); };
}

void TSSettingsWindow::addSection(const juce::String& caption)
{
    sections.push_back({caption, nextY});
    nextY += kSectionHeight;
}

// The array holds pointers, so the returned reference stays valid while further rows are added.
zor::SettingsRow& TSSettingsWindow::addRow(const juce::String& label)
{
    auto& row = *rows.add(std::make_unique<zor::SettingsRow>(label));
    zor::place(*this, row, {0, nextY, kWidth, kRowHeight});
    nextY += kRowHeight;
    return row;
}

zor::SettingsRow& TSSettingsWindow::addToggle(const juce::String& label, Setting setting)
{
    auto& row = addRow(label);
    row.isOn = whileOn(setting);
    row.onClick = [this, setting] { settings.set(setting, !settings.getBool(setting)); };
    return row;
}

zor::SettingsRow& TSSettingsWindow::addChoice(const juce::String& label, const Choices& choices)
{
    auto& row = addRow(label);
    row.valueText = [choices] { return choices.textOf(choices.get()); };
    // The choices are captured by copy, since the caller's are temporary; `row` can be a
    // reference, as the row itself owns this callback.
    row.onClick = [&row, choices]
    {
        juce::PopupMenu menu;
        for (const int value : choices.values)
            menu.addItem(choices.textOf(value), true, value == choices.get(),
                         [set = choices.set, value] { set(value); });
        row.showMenu(menu);
    };
    return row;
}

void TSSettingsWindow::addImportFolderRow()
{
    auto& row = addRow("set import folder location");
    row.valueText = [] { return "set..."; };
    row.onClick = [this]
    {
        // dismiss only posts a message, so the window and this callback live on until the click is
        // done.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        juce::NullCheckedInvocation::invoke(onSetImportFolder);
    };
}

void TSSettingsWindow::paint(juce::Graphics& g)
{
    for (const auto& section : sections)
        zor::drawCaption(g, section.caption, {0, section.y, kWidth, kRowHeight}, kColourText,
                         juce::Justification::bottomLeft);
}
