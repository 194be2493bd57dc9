/*
 * Draws one sample as a menu entry and handles the two buttons on it. The speaker plays the file
 * through the engine, and the star writes the favourite to the persistent store, turning back if
 * that fails. Each change of a button's state runs holdMenuOpen, which takes the id away from the
 * menu's item while a button is in use and gives it back afterwards. Painting also serves as the
 * signal that the highlight has arrived, which starts a short preview for keyboard users.
 */
#include "ui/samples/editor/SampleMenuItem.h"

#include "library/database/PersistentStore.h"
#include "ui/controls/Palette.h"
#include "ui/controls/Prompts.h"

namespace
{
constexpr int kButtonSize = 18;
constexpr int kWidthForButtons = 28;
constexpr float kIconMargin = 3.0f;
constexpr double kKeyPreviewSeconds = 2.0;
constexpr double kWholeSample = 0.0;

void paintStar(juce::Graphics& g, juce::Rectangle<float> area, bool isFilled)
{
    juce::Path star;
    star.addStar(area.getCentre(), 5, 0.22f * area.getWidth(), 0.5f * area.getWidth());
    if (isFilled)
        g.fillPath(star);
    else
        g.strokePath(star, juce::PathStrokeType(1.0f));
}

void paintSpeaker(juce::Graphics& g, juce::Rectangle<float> area)
{
    // The shapes below are laid out in a unit square, and this maps them onto the icon's area.
    const auto toArea = juce::AffineTransform::scale(area.getWidth(), area.getHeight()).translated(area.getPosition());
    constexpr float kPi = juce::MathConstants<float>::pi;

    juce::Path body, wave;
    body.addRectangle(0.0f, 0.33f, 0.22f, 0.34f);
    body.addTriangle(0.22f, 0.5f, 0.55f, 0.08f, 0.55f, 0.92f);
    wave.addCentredArc(0.55f, 0.5f, 0.3f, 0.3f, 0.0f, 0.2f * kPi, 0.8f * kPi, true);
    g.fillPath(body, toArea);
    // The transform is applied to the path before it is stroked, so the line stays 1.2 thick at
    // any icon size.
    g.strokePath(wave, juce::PathStrokeType(1.2f), toArea);
}
} // namespace

ZOR_SampleMenuItem::IconButton::IconButton(Kind icon, const juce::String& tip) : Button(tip), kind(icon)
{
    setTooltip(tip);
    // A click on the icon leaves the keyboard focus where it was.
    setWantsKeyboardFocus(false);
}

void ZOR_SampleMenuItem::IconButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    const float alpha = isPressed ? 1.0f : isHovered ? 0.9f : 0.55f;
    // Only the star toggles, so the speaker always takes the text colour, stronger when hovered or
    // pressed.
    g.setColour(getToggleState() ? kColourSamplerOrange : findColour(juce::PopupMenu::textColourId).withAlpha(alpha));

    const auto area = getLocalBounds().toFloat().reduced(kIconMargin);
    if (kind == Kind::star)
        paintStar(g, area, getToggleState());
    else
        paintSpeaker(g, area);
}

ZOR_SampleMenuItem::ZOR_SampleMenuItem(ZOR_LevelManagerInterface& levelManager, const ZOR_SampleDescriptor& sample,
                                       juce::File sampleFile, bool isFavourite)
    : engine(levelManager), file(std::move(sampleFile))
{
    setName(sample.name);
    previewButton.onClick = [this] { engine.previewSampleFile(file, kWholeSample); };

    favouriteButton.setClickingTogglesState(true);
    // Set without notification, so that showing the stored state does not run a click and write it
    // back.
    favouriteButton.setToggleState(isFavourite, juce::dontSendNotification);
    // By the time this runs the click has already toggled the button, so the state read here is
    // the new one, and a failed save has to flip it back.
    favouriteButton.onClick = [this, uuid = sample.uuid]
    {
        const bool isFavourite = favouriteButton.getToggleState();
        if (const auto saved = ZOR_PersistentStore::getInstance()->setFavourite(uuid, isFavourite); saved.failed())
        {
            favouriteButton.setToggleState(!isFavourite, juce::dontSendNotification);
            zor::showFailure("The favourite could not be saved.", saved);
        }
    };

    for (auto* button : {&previewButton, &favouriteButton})
    {
        button->onStateChange = [this] { holdMenuOpen(); };
        addAndMakeVisible(button);
    }
}

void ZOR_SampleMenuItem::holdMenuOpen()
{
    // A menu takes any release over an item as its choice, unless the item has no id. The framework's own way to opt
    // out would also make the arrow keys skip the item.
    auto* item = const_cast<juce::PopupMenu::Item*>(getItem());
    const bool isOverButton = previewButton.isOver() || favouriteButton.isOver();
    // Swaps only when the pointer's state and the held id disagree. An item with id 7 gets 0 on
    // entering a button while heldItemId keeps the 7; on leaving, the 7 goes back. Moving on with
    // an id already held changes nothing.
    if (item != nullptr && isOverButton == (heldItemId == 0))
        std::swap(item->itemID, heldItemId);
}

void ZOR_SampleMenuItem::getIdealSize(int& width, int& height)
{
    // The component's name doubles as the item's text, both for measuring here and for drawing in
    // paint.
    getLookAndFeel().getIdealPopupMenuItemSize(getName(), false, -1, width, height);
    width += kWidthForButtons;
}

void ZOR_SampleMenuItem::resized()
{
    auto area = getLocalBounds();
    previewButton.setBounds(area.removeFromLeft(22).withSizeKeepingCentre(kButtonSize, kButtonSize));
    favouriteButton.setBounds(area.removeFromRight(24).withSizeKeepingCentre(kButtonSize, kButtonSize));
}

void ZOR_SampleMenuItem::paint(juce::Graphics& g)
{
    // The framework tells an item of its highlight in no other way than by having it painted.
    if (std::exchange(wasHighlighted, isItemHighlighted()) != isItemHighlighted() && isItemHighlighted())
        previewWhenReachedByKey();

    getLookAndFeel().drawPopupMenuItem(g, getLocalBounds(), false, true, isItemHighlighted(), false, false, getName(),
                                       {}, nullptr, nullptr);
}

void ZOR_SampleMenuItem::previewWhenReachedByKey()
{
    // The key itself may be up again by now; an item that the pointer is not on was reached by one.
    if (engine.isPreviewEnabled() && !getScreenBounds().contains(juce::Desktop::getMousePosition()))
        engine.previewSampleFile(file, kKeyPreviewSeconds);
}
