/*
 * Builds the welcome overlay: a veil over the whole window, with a box of artwork, links, credits
 * and version in front. The constructor creates the child components, paint() draws the rest
 * beneath them, and mouseDown() asks the listener to close the panel when a click lands outside
 * the box.
 */
#include "ui/main/WelcomePanel.h"

#include "platform/Product.h"
#include "ui/controls/Commands.h"
#include "ui/controls/LookAndFeel.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Prompts.h"
#include "ui/main/top/TopBar.h"

namespace
{
const juce::Rectangle<int> kBox{243, 35, 474, 630};
constexpr float kBoxCornerSize = 4.0f;
constexpr int kArtworkHeight = 274;
constexpr int kTextX = 276;
constexpr int kLinkFontHeight = 20;

constexpr struct
{
    const char* text;
    Link link;
    int y;
} kLinks[] = {{"youtube tutorials", Link::walkThrough, 352},
              {"blog", Link::blog, 383},
              {"community", Link::community, 414},
              {"support", Link::support, 445}};

constexpr auto kCredits = "Designed and developed by ZOR\n"
                          "Sound design by the Quarvo team\n"
                          "Analog modelling solved from the circuits themselves\n"
                          "Graphics drawn for Quarvo, set in Manrope and Bebas Neue\n"
                          "With thanks to the makers of JUCE and SQLite";

juce::String versionLine()
{
    return juce::String("Version ") + zor::kProductVersion + "   " +
           juce::Time::getCompilationDate().toString(true, true);
}
} // namespace

TSWelcomePanel::TSWelcomePanel(ZOR_EditorInterface&)
    : makerLogo(zor::Icon(ArtworkData::maker_logo_svg), "Logo Button", TSTopBar::kColourMakerLogo, false)
{
    setSize(zor::kDesignWidth, zor::kDesignHeight);

    // Both logos stand where the top bar has them, as if the veil had left them out: any other drawing or place would
    // show beside the veiled one.
    zor::place(*this, logoButton, TSTopBar::kLogoBounds);
    zor::place(*this, makerLogo, TSTopBar::kMakerLogoBounds);
    // Clicks on the logos go through to the panel itself and are judged by mouseDown() like any
    // others.
    logoButton.setInterceptsMouseClicks(false, false);
    makerLogo.setInterceptsMouseClicks(false, false);

    for (const auto& row : kLinks)
    {
        // The array owns the button; the pointer returned serves only to set it up.
        auto* button = linkButtons.add(std::make_unique<ZOR_TextButton>(row.text, kLinkFontHeight));
        button->colour = juce::Colours::white;

        // The link is copied into the callback, because the row reference ends with its turn of
        // the loop.
        button->onClick = [link = row.link] { zor::followLink(link); };
        zor::place(*this, *button, kTextX, row.y);
    }

    packsButton.fontHeight = kLinkFontHeight;
    packsButton.onClick = [] { zor::followLink(Link::packs); };
    zor::place(*this, packsButton, {542, 357, 140, 40});
}

void TSWelcomePanel::paint(juce::Graphics& g)
{
    g.fillAll(kColourVeil);

    juce::Path box;
    box.addRoundedRectangle(kBox, kBoxCornerSize);
    g.setColour(kColourPanel);
    g.fillPath(box);
    // Clips the artwork to the rounded corners of the box, which its own square corners would
    // otherwise cover.
    g.reduceClipRegion(box);
    artwork.drawWithin(g, kBox.withHeight(kArtworkHeight).toFloat(), juce::Colours::white);

    g.setColour(kColourTextDim);
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    // The limit of 5 matches the lines in kCredits, with 18 pixels for each. A further line needs
    // both the limit and the height raised.
    g.drawFittedText(kCredits, kTextX, 500, 355, 90, juce::Justification::topLeft, 5);
    // Starts at y = 665 - 55 = 610, below the credits, which end at 590. The width reaches the
    // right edge of the box: 276 + 441 = 717.
    g.drawFittedText(versionLine(), kTextX, kBox.getBottom() - 55, 441, 20, juce::Justification::topLeft, 1);
}

void TSWelcomePanel::mouseDown(const juce::MouseEvent& event)
{
    // contains() leaves out the right and bottom edges, so the box is widened by a pixel: a click
    // at x = 717 still counts as inside. The panel only sends a command, since its owner has to
    // delete it.
    if (!kBox.withSize(kBox.getWidth() + 1, kBox.getHeight() + 1).contains(event.getPosition()))
        sendActionMessage(zor::command::kHidePanel);
}
