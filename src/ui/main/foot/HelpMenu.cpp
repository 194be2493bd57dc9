/*
 * Builds the help menu from a table of captions and links, then adds the switch for the help tips.
 */
#include "ui/main/foot/HelpMenu.h"

#include "params/ModelManager.h"
#include "ui/controls/Icon.h"
#include "ui/controls/Prompts.h"

namespace zor
{
namespace
{
constexpr struct
{
    const char* text;
    Link link;
} kLinks[] = {{"Watch Quarvo walk-through videos on youtube", Link::walkThrough},
              {"Watch \"Loop and stretch your 808\" on youtube", Link::tutorial},
              {"See Quarvo quick tips on Instagram", Link::quickTips},
              {"Visit help forum, the ZOR team is there daily", Link::community},
              {"Found a bug? Let us know and we'll fix it", Link::support}};
} // namespace

juce::PopupMenu buildHelpMenu(ZOR_ModelManager& settings)
{
    juce::PopupMenu menu;
    menu.addSectionHeader("Need help with Quarvo?");

    const Icon arrow(ArtworkData::link_arrow_svg);
    // Each item takes ownership of its image, so each gets a drawable of its own; the link is
    // copied, as the action runs after the loop has ended.
    for (const auto& row : kLinks)
        menu.addItem(juce::PopupMenu::Item(row.text)
                         .setImage(arrow.createDrawable())
                         .setAction([link = row.link] { followLink(link); }));

    // Read once, so caption and action agree: with the tips on, the item offers to hide them and
    // stores false. `settings` must outlive the menu.
    const bool tipsAreOn = settings.getBool(Setting::helpTips);
    menu.addSeparator();
    menu.addItem(tipsAreOn ? "Don't show me the help tips when I hover" : "Show me the help tips when I hover",
                 [&settings, tipsAreOn] { settings.set(Setting::helpTips, !tipsAreOn); });
    return menu;
}
} // namespace zor
