#pragma once

#include "library/browser/BrowserList.h"
#include "ui/controls/Overlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor::browser
{
/** A card over the browser on which the user sets a sample's type and tags, and sees where each came from. */
class TagEditPopup final : public Overlay
{
public:
    using Edit = std::function<void(ZOR_SampleDescriptor&)>;

    explicit TagEditPopup(const BrowserList& shownList) : samples(shownList) {}

    std::function<void(const juce::String& uuid, const Edit&)> onEdit;

    /** Is to show a menu below a chip. No item of it may act once the popup is gone. */
    std::function<void(juce::PopupMenu, juce::Rectangle<int> chip)> onMenu;

    /** Covers the parent, and dims `browserCard` in it. */
    void show(const juce::String& sampleUuid, juce::Rectangle<int> browserCard);

    /** Where the chip or the button with this text is; empty when there is none. */
    juce::Rectangle<int> getChipBounds(const juce::String& text) const;

private:
    struct Chip
    {
        enum class Kind
        {
            type,
            tag,
            addStyle,
            reset,
            done
        };

        Kind kind;
        juce::String text;
        juce::Rectangle<int> bounds;

        bool operator==(const Chip&) const = default;
    };

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;

    juce::Rectangle<int> getCardArea() const;
    juce::Rectangle<int> getContentArea() const { return getCardArea().reduced(22, 18); }
    std::vector<Chip> layOutChips() const;
    std::optional<Chip> chipAt(juce::Point<int> position) const;

    static void drawChip(juce::Graphics& g, const Chip& chip, bool isHovered);
    static juce::String legendOf(const Chip& chip, const BrowserEntry& entry);

    juce::PopupMenu buildTypeMenu(const BrowserEntry& entry);
    juce::PopupMenu buildStyleMenu(const juce::StringArray& tags, const juce::String& tagToReplace);
    std::function<void()> saving(const juce::StringArray& tags);

    const BrowserList& samples;
    juce::String uuid;
    juce::Rectangle<int> dimmedArea;
    std::optional<Chip> hoveredChip;
};
} // namespace zor::browser
