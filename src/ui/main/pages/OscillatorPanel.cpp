/*
 * Builds the oscillator page: three envelope panels stacked on the same spot, the buttons that
 * choose between them, and the wave buttons, scope and number boxes below. An envelope page is
 * known by its name, which links the panel, its button and the stored choice. A click and the
 * constructor both go through selectEnvelopePage, which updates the buttons, activates the
 * matching panel and stores the name.
 */
#include "ui/main/pages/OscillatorPanel.h"

#include "params/ModelManager.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"

namespace
{
// JUCE groups radio buttons by this number within one parent; it must not be 0, which means no
// group.
constexpr int kEnvelopeRadioGroupId = 1238;
constexpr int kScopeX = 130;
constexpr int kWaveRowY = 340;
} // namespace

ZOR_OscillatorPanel::ZOR_OscillatorPanel(ZOR_EditorInterface& owner)
    : editor(owner),
      waveGroup(owner, Param::oscWave),
      scope(owner),
      octaveBox(owner, Param::oscOctave, "octave", kColourSynthGreen, NumberLayout::medium, Help::oscillatorOctave),
      tuneBox(owner, Param::oscPitch, "tune", kColourSynthGreen, NumberLayout::medium, Help::oscillatorTune)
{
    addEnvelopes();
    addWaveButtons();
    zor::place(*this, scope, kScopeX, 220);
    zor::place(*this, octaveBox, 20, 260);
    zor::place(*this, tuneBox, 20, 320);
    editor.registerAnimatedComponent(scope);

    // Comes after addEnvelopes, as it searches the panels by name. A stored name that matches none
    // leaves them all inactive.
    selectEnvelopePage(editor.getModelManager().getValue(ZOR_ModelManager::kEnvelopePageKey));
}

void ZOR_OscillatorPanel::addEnvelopes()
{
    struct Page
    {
        const char* name;
        ZOR_ParameterADSR::Envelope envelope;
        Param amount;
        juce::Rectangle<int> buttonBounds;
        juce::Colour textWhileOn;
    };

    using enum Param;
    const auto white = juce::Colours::white;
    // clang-format off
    const Page pages[] = {
        {"vol", {ampEnvAttack, ampEnvDecay, ampEnvSustain, ampEnvRelease, Module::ampEnvelope, kColourAccentBlue},
         ampEnvLevel, {240, 20, 40, 20}, white},
        {"filter", {filterEnvAttack, filterEnvDecay, filterEnvSustain, filterEnvRelease, Module::filterEnvelope,
                    kColourAccentYellow},
         filterEnvLevel, {290, 20, 50, 20}, juce::Colours::black},
        {"pitch", {pitchEnvAttack, pitchEnvDecay, pitchEnvSustain, pitchEnvRelease, Module::pitchEnvelope,
                   kColourSynthGreen},
         pitchEnvLevel, {350, 20, 50, 20}, white}};
    // clang-format on

    for (const auto& page : pages)
    {
        auto& envelope = *envelopes.add(std::make_unique<ZOR_EnvelopePanel>(editor, page.envelope, page.amount));
        envelope.setName(page.name);
        zor::place(*this, envelope, 0, 0);

        auto& button = *envelopeButtons.add(std::make_unique<ZOR_Button>(page.name));
        button.setColours(page.envelope.colour, page.envelope.colour, page.textWhileOn);
        button.setOffColours(juce::Colours::transparentBlack, page.envelope.colour, white);
        button.setRadioGroupId(kEnvelopeRadioGroupId);
        button.setClickingTogglesState(true);
        button.setTriggeredOnMouseDown(true);
        button.onClick = [this, &button]
        {
            // JUCE also sends a click to the button that the group switches off; without this test
            // that one would select its own page again.
            if (button.getToggleState())
                selectEnvelopePage(button.getName());
        };
        zor::place(*this, button, page.buttonBounds);
    }
}

void ZOR_OscillatorPanel::addWaveButtons()
{
    const std::tuple<const char*, const char*, Help> waves[] = {
        {"sine", ArtworkData::wave_sine_svg, Help::waveSine},
        {"triangle", ArtworkData::wave_triangle_svg, Help::waveTriangle},
        {"saw", ArtworkData::wave_saw_svg, Help::waveSaw},
        {"square", ArtworkData::wave_square_svg, Help::waveSquare}};

    for (const auto& [name, icon, tip] : waves)
    {
        // Counted before the button is added, so the four land at x 140, 210, 280 and 350.
        const int x = kScopeX + 10 + 70 * waveButtons.size();
        auto& button =
            *waveButtons.add(std::make_unique<ZOR_WaveTypeButton>(editor, name, kColourSynthGreen, zor::Icon(icon)));
        button.helpIndex = tip;
        zor::place(*this, button, x, kWaveRowY + 10);
        waveGroup.addButton(button);
    }
}

void ZOR_OscillatorPanel::selectEnvelopePage(const juce::String& name)
{
    for (int index = 0; index < envelopes.size(); ++index)
    {
        const bool isInFront = envelopes[index]->getName() == name;
        // No notification, so setting the state from here does not call onClick, which would lead
        // back into this method.
        envelopeButtons[index]->setToggleState(isInFront, juce::dontSendNotification);
        envelopes[index]->setActive(isInFront);
        // The panels cover the same area, so sending the others back leaves the chosen one on top
        // of them.
        if (!isInFront)
            envelopes[index]->toBack();
    }
    editor.getModelManager().setValue(ZOR_ModelManager::kEnvelopePageKey, name);
}

void ZOR_OscillatorPanel::paint(juce::Graphics& g)
{
    // Painted first, since the lines, the icon and the caption go over it.
    paintGround(g);
    zor::fillLine(g, {kScopeX, kDividerY, 1, getHeight() - kDividerY});
    zor::fillLine(g, {kScopeX, kWaveRowY, getWidth() - kScopeX, 1});

    waveIcon.drawAt(g, {20, 230}, kColourSynthGreen);
    zor::drawCaption(g, "waves", {40, 230, 50, 20}, kColourSynthGreen);
}
