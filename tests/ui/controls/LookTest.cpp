/*
 * Checks the shared look and the buttons mostly by drawing them and reading single pixels. Some
 * tests call the look's drawing methods directly on an image of their own; others show a component
 * in the fixture's window, move the mouse and take its colour. The chosen pixels lie clear of text
 * and edges where a fill is meant, so a change of layout can fail a test even when the colours are
 * right.
 */
#include "support/EditorFixture.h"
#include "ui/controls/Icon.h"
#include "ui/controls/buttons/Button.h"
#include "ui/controls/buttons/NoteSelectors.h"
#include "ui/controls/buttons/PanelButtons.h"
#include "ui/controls/looks/HelpPopUpItemLnf.h"

#include <gmock/gmock.h>

namespace
{
using Look = test::EditorFixture;
using Buttons = test::EditorFixture;

TEST(SharedLookAndFeel, IsTheDefaultUntilItsLastHolderGoes)
{
    const auto isInstalled = []
    { return dynamic_cast<LookAndFeel_ZOR*>(&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr; };

    // Two holders overlap. The first to go must leave the look installed, and the second must take
    // it away, so any further holder alive at this point would make the last check fail.
    std::optional<zor::SharedLookAndFeel> first(std::in_place), second(std::in_place);
    first.reset();
    EXPECT_TRUE(isInstalled());
    second.reset();
    EXPECT_FALSE(isInstalled());
}

TEST_F(Look, ServesTheEmbeddedFacesByNameAndLeavesTheDefaultFaceToThePlatform)
{
    // A font made from the name alone has to give the very same typeface object as the look's own
    // font, not merely a similar one.
    for (const auto& [name, font] : {std::pair{kTextTypefaceName, LookAndFeel_ZOR::getTextFont14()},
                                     {kDisplayTypefaceName, LookAndFeel_ZOR::getDisplayFont20()}})
        EXPECT_EQ(juce::Font(name, 10.0f, juce::Font::plain).getTypefacePtr(), font.getTypefacePtr()) << name;

    const juce::Font platformDefault(juce::Font::getDefaultSansSerifFontName(), 10.0f, juce::Font::plain);
    EXPECT_NE(platformDefault.getTypefacePtr(), LookAndFeel_ZOR::getTextFont14().getTypefacePtr());
    EXPECT_GT(platformDefault.getStringWidth("bass"), 0);
}

TEST_F(Look, AFrameworkToggleKeepsTheSchemesWhiteTick)
{
    juce::ToggleButton toggle("toggle");
    toggle.setToggleState(true, juce::dontSendNotification);
    show(toggle, {{10, 10, 100, 20}});

    const auto image = snapshot(toggle);
    int white = 0, yellow = 0;
    // Only the first 24 columns are searched, which keeps the label out of the count. Just pixels
    // of exactly the given colour count, not the blended ones at the edges.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < 24; ++x)
        {
            white += image.getPixelAt(x, y) == juce::Colours::white ? 1 : 0;
            yellow += image.getPixelAt(x, y) == kColourAccentYellow ? 1 : 0;
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(yellow, 0);
}

TEST_F(Look, FindsASystemFaceWhenOneIsAskedFor)
{
    EXPECT_GT(juce::Font(juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain).getStringWidth("bass"), 0);
}

TEST_F(Look, EveryPieceOfArtworkLoadsAndDrawsSomething)
{
    for (const char* name : std::span(ArtworkData::namedResourceList, ArtworkData::namedResourceListSize))
    {
        int size = 0;
        const auto image = zor::Icon(ArtworkData::getNamedResource(name, size)).createImage(1.0f);
        juce::RectangleList<int> inked;
        // The mask takes in pixels that are at least a quarter opaque, so artwork that draws
        // nothing, or only a faint trace, fails under its name.
        image.createSolidAreaMask(inked, 0.25f);
        EXPECT_FALSE(inked.isEmpty()) << name;
    }
}

TEST_F(Look, AnIconTintsOnlyItsWhiteParts)
{
    juce::Image image(juce::Image::ARGB, 103, 26, true);
    juce::Graphics g(image);
    zor::Icon(ArtworkData::wordmark_svg).drawAt(g, {}, kColourVMoxViolet);
    // One pixel in a part that has a colour of its own, which stays, and one in a white part,
    // which takes the tint.
    EXPECT_EQ(image.getPixelAt(15, 22), kColourAccentYellow);
    EXPECT_EQ(image.getPixelAt(100, 11), kColourVMoxViolet);
}

TEST_F(Look, MenusFillTheTickedItemAndTheHelpMenuTheOneUnderThePointer)
{
    // Draws one active item without text on a transparent image, so the centre pixel is the fill
    // alone, and 0 means that nothing was filled.
    const auto fillOf = [](LookAndFeel_ZOR&& look, bool isHighlighted, bool isTicked)
    {
        juce::Image image(juce::Image::ARGB, 100, 30, true);
        juce::Graphics g(image);
        look.drawPopupMenuItem(g, image.getBounds(), false, true, isHighlighted, isTicked, false, "", "", {}, {});
        return image.getPixelAt(50, 15).getARGB();
    };
    EXPECT_EQ(fillOf(LookAndFeel_ZOR(), true, true), 0xfffcc400);
    EXPECT_EQ(fillOf(LookAndFeel_ZOR(), true, false), 0xff7e6200);
    EXPECT_EQ(fillOf(ZOR_HelpPopUpItemLnf(), true, false), 0xfffcc400);
    EXPECT_EQ(fillOf(ZOR_HelpPopUpItemLnf(), false, true), 0u);
}

TEST_F(Look, AMenusOutlineStartsAtItsLeftEdgeAndStopsTwoPixelsShortOfItsRight)
{
    constexpr int width = 100;
    juce::Image image(juce::Image::ARGB, width, 60, true);
    juce::Graphics g(image);
    LookAndFeel_ZOR().drawPopupMenuBackground(g, width, image.getHeight());

    const auto fill = image.getPixelAt(width / 2, 30);
    // In a menu 100 wide the outline covers columns 0, 97 and 98, while 1 and 99 show the fill.
    // Row 30 of 60 is well away from the top and bottom edges.
    const std::pair<int, bool> columns[] = {
        {0, true}, {1, false}, {width - 3, true}, {width - 2, true}, {width - 1, false}};
    for (const auto& [x, isOutlined] : columns)
        EXPECT_EQ(image.getPixelAt(x, 30) != fill, isOutlined) << x;
}

TEST_F(Buttons, HoverLightensAPlainButtonAndDarkensALightToggle)
{
    ZOR_Button button("", &editor);
    button.helpIndex = Help::glide;
    button.setColours(kColourAccentYellow, kColourLine, kColourText);
    show(button, {{10, 10, 50, 20}});

    mouse.moveTo(button);
    EXPECT_EQ(shownHelp, Help::glide);
    EXPECT_EQ(colourAt(button, 5, 5), kColourAccentYellow.brighter(0.1f));

    button.setClickingTogglesState(true);
    button.setToggleState(true, juce::dontSendNotification);
    // The pointer has not moved since, so the hover state is set directly. For a light colour,
    // contrasting() mixes in black, where brighter() above went the other way.
    button.setState(juce::Button::buttonOver);
    EXPECT_EQ(colourAt(button, 5, 5), kColourAccentYellow.contrasting(0.1f));

    mouse.moveTo(window);
    EXPECT_EQ(shownHelp, Help::none);
}

TEST_F(Buttons, ATabReportsEveryPressAndNoRelease)
{
    ZOR_PanelButtons row;
    std::vector<size_t> selected;
    row.onSelect = [&](size_t index) { selected.push_back(index); };
    show(row);

    // The second press on tab 0 changes nothing but is still reported. Tab 2 goes off when tab 0
    // is pressed, and that is not.
    for (const size_t index : {2, 0, 0})
        mouse.click(row.tabs[index]);
    EXPECT_THAT(selected, testing::ElementsAre(2, 0, 0));
    EXPECT_FALSE(row.tabs[2].getToggleState());
}

TEST_F(Buttons, ANoteSelectorKeepsOneNoteOnAndGivesHelpBetweenItsButtons)
{
    ZOR_PitchSelectorComponent notes(editor);
    std::vector<int> selected;
    // The index is read inside the callback, so the selector has to update it before it calls.
    notes.onSelect = [&] { selected.push_back(notes.getSelectedIndex()); };
    show(notes);

    for (const char* name : {"e", "a#", "a#"})
        mouse.click(test::findChild(notes, name));
    // Notes count in semitones from c = 0, which makes e 4 and a# 10. The repeated click reports
    // 10 again and does not switch the note off.
    EXPECT_THAT(selected, testing::ElementsAre(4, 10, 10));

    mouse.moveTo(notes, {{70, 5}});
    EXPECT_EQ(shownHelp, Help::rootNote);
}
} // namespace
