/*
 * Edits the type and style tags of one sample on a small card over the dimmed browser. Only the
 * sample's uuid is kept, and the entry is looked up again whenever it is needed, so the chips
 * follow the library's present state. Painting, hovering and clicking all take their chips from
 * layOutChips and therefore agree on where they are. A click on a chip hands a menu to onMenu or a
 * change to onEdit, and the chosen menu item ends in onEdit as well. The popup itself never writes
 * to an entry.
 */
#include "ui/samples/browser/TagEditPopup.h"

#include "analysis/SoundVocabulary.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
namespace
{
constexpr float kChipFont = 18.0f;
constexpr int kChipHeight = 34;
constexpr int kChipGap = 8;
constexpr int kChipsY = 62;
constexpr int kButtonHeight = 32;

const char* describe(BrowserEntry::Origin origin)
{
    switch (origin)
    {
        case BrowserEntry::Origin::user: return "Tag set by you";
        case BrowserEntry::Origin::sound: return "Tag worked out from the sound";
        case BrowserEntry::Origin::name: break;
    }
    return "Tag taken from name";
}
} // namespace

void TagEditPopup::show(const juce::String& sampleUuid, juce::Rectangle<int> browserCard)
{
    uuid = sampleUuid;
    // The popup must have a parent by now. It fills the parent from its origin, so a card given in
    // the parent's coordinates is right in the popup's too.
    dimmedArea = browserCard;
    // The chip may belong to the sample that was shown before.
    hoveredChip.reset();
    setBounds(getParentComponent()->getLocalBounds());
    setVisible(true);
    repaint();
}

bool TagEditPopup::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return Overlay::keyPressed(key);
    // Returning true keeps the key from travelling on to the components behind, so Escape closes
    // just this popup.
    setVisible(false);
    return true;
}

juce::Rectangle<int> TagEditPopup::getCardArea() const
{
    // A browser card 460 wide gives 420, and from 480 on the width stays at 440.
    return dimmedArea.withSizeKeepingCentre(std::min(dimmedArea.getWidth() - 40, 440), 264);
}

std::vector<TagEditPopup::Chip> TagEditPopup::layOutChips() const
{
    const auto* entry = samples.findEntry(uuid);
    if (entry == nullptr)
        return {};

    const auto content = getContentArea();
    auto buttons = content.withTop(content.getBottom() - kButtonHeight);
    // Done and Reset sit at the foot of the card and come first in the result, ahead of the
    // flowing chips. Reset is there only when the user has set something that it can clear.
    std::vector<Chip> chips{{Chip::Kind::done, "Done", buttons.removeFromRight(86)}};
    if (const juce::String text = "Reset Tags"; entry->hasUserType() || entry->hasUserTags())
        chips.push_back({Chip::Kind::reset, text, buttons.removeFromLeft(textWidth(text, kChipFont) + 8)});

    auto next = content.getTopLeft().translated(0, kChipsY);
    const auto flow = [&](Chip::Kind kind, const juce::String& text)
    {
        // The 52 covers 16 before the text and the room behind it for the chevron that drawChip
        // adds.
        const int width = textWidth(text, kChipFont) + 52;
        // A chip that would cross the right edge starts a new line, 42 lower. With 400 pixels of
        // width, chips of 150 go to 0 and 158, and the third would end at 466 and wraps. One that
        // is already at the left edge stays there, however wide, as a new line would give it no
        // more room.
        if (next.x + width > content.getRight() && next.x > content.getX())
            next = {content.getX(), next.y + kChipHeight + kChipGap};
        chips.push_back({kind, text, {next.x, next.y, width, kChipHeight}});
        next.x += width + kChipGap;
    };

    flow(Chip::Kind::type, entry->displayType.isEmpty() ? "No Type" : entry->displayType);
    for (const auto& tag : entry->tags)
        flow(Chip::Kind::tag, tag);
    // Once there are as many tags as styles, there is nothing left to add.
    if (entry->tags.size() < std::ssize(kSoundStyles))
        flow(Chip::Kind::addStyle, "Add Style");
    return chips;
}

juce::Rectangle<int> TagEditPopup::getChipBounds(const juce::String& text) const
{
    // The first chip with this text counts, and an empty rectangle means that there is none.
    for (const auto& chip : layOutChips())
        if (chip.text == text)
            return chip.bounds;
    return {};
}

std::optional<TagEditPopup::Chip> TagEditPopup::chipAt(juce::Point<int> position) const
{
    for (const auto& chip : layOutChips())
        if (chip.bounds.contains(position))
            return chip;
    return std::nullopt;
}

void TagEditPopup::paint(juce::Graphics& g)
{
    const auto* entry = samples.findEntry(uuid);
    if (entry == nullptr)
        return;

    g.setColour(withAlpha(juce::Colours::black, 0x8c));
    g.fillRoundedRectangle(dimmedArea.toFloat(), kCardCorner);
    g.setColour(kPanelFill);
    g.fillRoundedRectangle(getCardArea().toFloat(), kCardCorner);
    g.setColour(kLines);
    drawOutline(g, getCardArea().toFloat(), kCardCorner);

    auto content = getContentArea();
    drawText(g, "Edit Tags", content.removeFromTop(20), 16.0f, kText);
    drawText(g, entry->descriptor.name, content.removeFromTop(28), 19.0f, kBrightText);

    // Cut from the bottom, the legend's line ends 10 pixels above the buttons.
    const auto legendArea = content.removeFromBottom(kButtonHeight + 30).withHeight(20);
    for (const auto& chip : layOutChips())
    {
        drawChip(g, chip, chip == hoveredChip);
        if (chip == hoveredChip)
            drawText(g, legendOf(chip, *entry), legendArea, 16.0f, kText);
    }
}

void TagEditPopup::drawChip(juce::Graphics& g, const Chip& chip, bool isHovered)
{
    const auto area = chip.bounds.toFloat();
    // Reset is bare text and Done a filled button. Both return early, so the chevron below marks
    // just the chips that open a menu.
    if (chip.kind == Chip::Kind::reset)
        return drawText(g, chip.text, chip.bounds, kChipFont, textColour(isHovered));

    if (chip.kind == Chip::Kind::done)
    {
        g.setColour(kColourSamplerOrange);
        g.fillRoundedRectangle(area, 0.5f * kButtonHeight);
        return drawText(g, chip.text, chip.bounds, kChipFont, kPanelFill, juce::Justification::centred);
    }

    const auto pill = area.reduced(0.5f);
    const bool isOutlined = chip.kind == Chip::Kind::addStyle;
    if (isOutlined)
    {
        g.setColour(isHovered ? kText : kLines);
        drawOutline(g, area, 0.5f * pill.getHeight());
    }
    else
    {
        g.setColour(withAlpha(kText, isHovered ? 0x4c : 0x33));
        g.fillRoundedRectangle(pill, 0.5f * pill.getHeight());
    }

    drawText(g, chip.text, chip.bounds.withTrimmedLeft(16), kChipFont,
             isOutlined ? kText : kText.interpolatedWith(kBrightText, 0.55f));
    const auto tip = area.getTopRight().translated(-19.0f, 20.3f);
    drawChevron(g, tip.translated(-4.5f, -4.5f), tip, tip.translated(4.5f, -4.5f), 1.6f);
}

juce::String TagEditPopup::legendOf(const Chip& chip, const BrowserEntry& entry)
{
    if (chip.kind == Chip::Kind::tag)
        return describe(entry.originOfTag(chip.text));
    // "No Type" is a placeholder with no origin to tell, and the buttons and Add Style have none
    // either.
    return chip.kind == Chip::Kind::type && entry.displayType.isNotEmpty() ? describe(entry.typeOrigin) : "";
}

void TagEditPopup::mouseMove(const juce::MouseEvent& event)
{
    if (!update(hoveredChip, chipAt(event.getPosition())))
        return;

    setMouseCursor(hoveredChip ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    // The chips and the legend lie within the card, so the dimmed area needs no repaint.
    repaint(getCardArea());
}

void TagEditPopup::mouseDown(const juce::MouseEvent& event)
{
    // The popup covers its whole parent, so a click beside the card lands here and closes it
    // without reaching what lies behind.
    if (!getCardArea().contains(event.getPosition()))
        return setVisible(false);

    const auto chip = chipAt(event.getPosition());
    if (!chip)
        return;

    // A chip was hit, and layOutChips makes chips only for an entry it has found, so the pointer
    // is not null here.
    const auto& entry = *samples.findEntry(uuid);
    switch (chip->kind)
    {
        case Chip::Kind::type: onMenu(buildTypeMenu(entry), chip->bounds); break;
        case Chip::Kind::tag: onMenu(buildStyleMenu(entry.tags, chip->text), chip->bounds); break;
        case Chip::Kind::addStyle: onMenu(buildStyleMenu(entry.tags, {}), chip->bounds); break;
        case Chip::Kind::reset: onEdit(uuid, [](auto& record) { record.type = record.tags = {}; }); break;
        case Chip::Kind::done: setVisible(false); break;
    }
}

juce::PopupMenu TagEditPopup::buildTypeMenu(const BrowserEntry& entry)
{
    juce::PopupMenu menu;
    for (const char* type : kSampleTypes)
        menu.addItem(type, true, entry.displayType == type,
                     [this, type] { onEdit(uuid, [type](auto& record) { record.type = type; }); });
    return menu;
}

/** Without a tag to replace, the style that is chosen is added. */
juce::PopupMenu TagEditPopup::buildStyleMenu(const juce::StringArray& tags, const juce::String& tagToReplace)
{
    juce::PopupMenu menu;
    // Styles the sample already has are not offered, which keeps the tags free of duplicates.
    for (const char* style : kSoundStyles)
        if (auto edited = tags; !tags.contains(style))
        {
            // Setting at the index just past the end appends. Replacing keeps the place: with A,
            // B, C and D chosen for B, the tags become A, D, C.
            edited.set(tagToReplace.isEmpty() ? tags.size() : tags.indexOf(tagToReplace), style);
            menu.addItem(style, saving(edited));
        }

    // Remove is offered only for an existing tag, not when a style is being added.
    if (auto edited = tags; tagToReplace.isNotEmpty())
    {
        edited.removeString(tagToReplace);
        menu.addSeparator();
        menu.addItem("Remove", saving(edited));
    }
    return menu;
}

std::function<void()> TagEditPopup::saving(const juce::StringArray& tags)
{
    // The text is made when the menu is built and kept by the outer function. The inner one
    // borrows it by reference, so onEdit has to run it before returning.
    return [this, text = storedTagsText(tags)] { onEdit(uuid, [&](auto& record) { record.tags = text; }); };
}
} // namespace zor::browser
