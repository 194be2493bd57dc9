/*
 * Tests the preset browser and the save-as dialog with preset files on disk and the editor's own
 * preset manager. The fixture writes three presets in two banks, scans them and loads Deep. A test
 * opens a panel, clicks rows, chips or buttons, and then settles, as a switch of presets ends only
 * while messages are pumped. The results are read from the current preset, the selected row, the
 * chips, the files and the actions that the panel sends to the fixture.
 */
#include "presets/PresetFiles.h"
#include "support/EditorFixture.h"
#include "support/Images.h"
#include "support/Presets.h"
#include "ui/presets/PresetBrowserDialog.h"
#include "ui/presets/SaveAsDialog.h"

#include <gmock/gmock.h>

namespace
{
using test::findChild;
using testing::ElementsAre;

constexpr int kRightButton = juce::ModifierKeys::rightButtonModifier;
constexpr int kControlClick = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier;

class PresetPanels : public test::EditorFixture, public juce::ActionListener
{
protected:
    PresetPanels()
    {
        test::writePreset("Subs", "Deep");
        test::writePreset("Subs", "Round and very long indeed");
        test::writePreset("Kicks", "Hard");
        presets.scanPresets();
        // Needs the files written above. In the list the presets stand as Deep, Hard, Round, so
        // the tests begin with row 0 as the current one.
        presets.loadPresetFromFile(zor::presetFile("Deep", "Subs"));
    }

    // The fixture owns the panel, and the reference is good until the next call, which replaces
    // it. The cast is sound because the object has just been made as a Panel.
    template <typename Panel>
    Panel& open()
    {
        auto& opened = static_cast<Panel&>(*(panel = std::make_unique<Panel>(editor)));
        opened.addActionListener(this);
        show(opened);
        return opened;
    }

    void actionListenerCallback(const juce::String& action) override { actions.push_back(action.toStdString()); }

    // Call it after each step that may load a preset. Once the switch is idle, one more round of
    // messages lets the panel take in the result.
    void settle()
    {
        ASSERT_TRUE(test::pumpUntil([&] { return !presets.getSwitch().isBusy(); }));
        test::pumpMessages();
    }

    void click(const juce::String& buttonName)
    {
        mouse.click(findChild<juce::Button>(*panel, buttonName));
        settle();
    }

    juce::ListBox& list() { return findChild<juce::ListBox>(*panel); }
    // The list has components only for rows in view and gives null for others, so the index must
    // be of a visible row.
    juce::Component& row(int index) { return *list().getComponentForRowNumber(index); }

    std::vector<std::string> chips()
    {
        std::vector<std::string> tags;
        for (auto* child : findChild<ZOR_PresetTagCloud>(*panel).getChildren())
            if (const auto* chip = dynamic_cast<ZOR_TagButton*>(child))
                tags.push_back(chip->getButtonText().toStdString());
        return tags;
    }

    ZOR_PresetManager& presets = editor.getPresetManager();
    std::vector<std::string> actions;
    // Declared last and so destroyed first, while the list of actions that its messages go into
    // still exists.
    std::unique_ptr<juce::Component> panel;
};

TEST_F(PresetPanels, TheSelectionFollowsTheCurrentPresetAndOnlyAClickLoads)
{
    auto& browser = open<ZOR_PresetBrowserDialog>();
    EXPECT_EQ(list().getSelectedRow(), 0);

    mouse.click(row(1));
    settle();
    EXPECT_EQ(presets.getCurrentPreset().name, "Hard");

    presets.requestNextPreset();
    settle();
    EXPECT_EQ(list().getSelectedRow(), 2);

    instrument.set(Param::globalTune, 0.75f);
    // The search gives the first chip, and Kicks stands before Subs and Favorites.
    auto& kicksChip = findChild<ZOR_TagButton>(browser);
    // The first click filters by Kicks, which leaves Hard alone. The current preset, Round, is not
    // in the list, so no row is selected. The second click lifts the filter, and Round is selected
    // again in row 2.
    for (const auto& [rows, selected] : {std::pair(1, -1), {3, 2}})
    {
        mouse.click(kicksChip);
        settle();
        EXPECT_EQ(presets.getNumFilteredPresets(), rows);
        EXPECT_EQ(list().getSelectedRow(), selected);
    }
    EXPECT_EQ(parameter(Param::globalTune).getValue(), 0.75f) << "a load would have reset it";
}

TEST_F(PresetPanels, ARightClickOrAControlClickOpensTheMenuOfAChipOrARowAndFiltersNothing)
{
    auto& browser = open<ZOR_PresetBrowserDialog>();
    auto& kicksChip = findChild<ZOR_TagButton>(browser);
    const auto isMenuUp = [] { return juce::Component::getCurrentlyModalComponent() != nullptr; };

    for (const int buttons : {kRightButton, kControlClick})
    {
        mouse.click(kicksChip, {}, buttons);
        EXPECT_TRUE(test::pumpUntil(isMenuUp)) << buttons;
        EXPECT_FALSE(kicksChip.getToggleState()) << buttons;
        EXPECT_EQ(presets.getNumFilteredPresets(), 3) << buttons;
        // An open menu is modal and would keep the next click from the row.
        juce::PopupMenu::dismissAllActiveMenus();
        test::pumpMessages();

        mouse.click(row(1), {}, buttons);
        chooseMenuItem(0); // "Rename.."
        auto& label = findChild<juce::Label>(row(1));
        EXPECT_TRUE(label.isBeingEdited()) << buttons;
        // True throws the edit away, so the preset keeps its name and the second round starts from
        // the same list.
        label.hideEditor(true);
        settle();
    }
}

TEST_F(PresetPanels, APressThatEndsARenameLoadsOnlyThePresetThatWasUnderThePointer)
{
    auto& browser = open<ZOR_PresetBrowserDialog>();
    auto& kicksChip = findChild<ZOR_TagButton>(browser);
    const auto returnKey = [&]
    { findChild<juce::TextEditor>(row(0)).keyPressed(juce::KeyPress(juce::KeyPress::returnKey)); };

    // Alpha, Bravo, Deep, Hard, Round: once Alpha is Zulu, each row from Bravo on shows the preset below it.
    const std::tuple<const char*, std::function<void()>, const char*> cases[] = {
        {"another row", [&] { mouse.click(row(2)); }, "Deep"},
        {"the row itself", [&] { mouse.click(row(0)); }, "Zulu"},
        {"the row that the new name takes", [&] { mouse.click(row(4)); }, "Round"},
        {"a chip", [&] { mouse.click(kicksChip); }, "Zulu"},
        {"the panel",
         [&] {
             mouse.click(browser, {{700, 400}});
         },
         "Zulu"},
        {"Return", returnKey, "Zulu"},
        {"a right click on another row", [&] { mouse.click(row(2), {}, kRightButton); }, "Deep"},
        {"the star of another row, which another preset takes",
         [&] {
             mouse.click(row(2), {{250, 30}});
         },
         "Zulu"},
    };
    // With a click on row 2, the row shows Deep when the button goes down. The press ends the
    // edit, Alpha becomes Zulu and moves to the end, and row 2 now shows Hard. Loading by row
    // number after that would load Hard, but Deep is expected.
    for (const auto& [press, commit, loaded] : cases)
    {
        // The case before has left a Zulu behind, so the files of both banks are made afresh.
        for (const auto* bank : {"Subs", "Kicks"})
            zor::bankFolder(bank).deleteRecursively();
        for (const auto& [bank, name] :
             {std::pair("Subs", "Alpha"), {"Subs", "Bravo"}, {"Subs", "Deep"}, {"Kicks", "Hard"}, {"Subs", "Round"}})
            test::writePreset(bank, name);
        // The case that clicks the chip turns the Kicks filter on, which would hide the other
        // presets from the next case.
        presets.setTagSelected("Kicks", false);
        presets.scanPresets();
        settle();

        mouse.click(row(0), {}, kRightButton); // which loads Alpha
        chooseMenuItem(0);                     // "Rename.."
        settle();
        // Sets the text without telling listeners, so the rename is left to the press that
        // follows.
        findChild<juce::TextEditor>(row(0)).setText("Zulu", false);
        commit();
        settle();

        EXPECT_EQ(presets.getCurrentPreset().name.toStdString(), loaded) << press;
        EXPECT_EQ(list().getSelectedRow(), presets.getCurrentPresetIndex()) << press;
        EXPECT_TRUE(zor::presetFile("Zulu", "Subs").existsAsFile()) << press;
        // A press on the star must not mark the preset that moves under the pointer as a favorite.
        EXPECT_TRUE(std::ranges::none_of(zor::findPresets(), &ZOR_Preset::favorited)) << press;
        // The case with the right click leaves a menu open, which would block the clicks of the
        // next one.
        juce::PopupMenu::dismissAllActiveMenus();
        test::pumpMessages();
    }
}

TEST_F(PresetPanels, ANewCoverShowsAtOnceAndADamagedOneNotAtAll)
{
    // This is no picture at all, so it cannot be decoded as a cover.
    test::writeBlock(zor::bankImageFile("Kicks"), "<no_image/>");
    auto& browser = open<ZOR_PresetBrowserDialog>();
    // Stored while the browser is open, so the row has to pick up the new picture without being
    // opened again.
    editor.getBankExportManager().storeBankImage("Subs", test::writePng(test::scratchFile("red.png"), 80, 80));
    settle();

    // Row 0 is Deep from Subs and shows the new red cover. Row 1 is Hard from Kicks, where the
    // damaged file leaves plain black.
    EXPECT_EQ(colourAt(row(0), 40, 30).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ(colourAt(row(1), 40, 30).getARGB(), juce::Colours::black.getARGB());
    saveSnapshot(browser, "preset-browser");
}

TEST_F(PresetPanels, ARefusedRenameSaysWhyAndPutsTheOldNameBack)
{
    open<ZOR_PresetBrowserDialog>();
    for (const auto& [name, reason] : {std::pair("v1.2", "illegal characters"),
                                       {"", "is empty"},
                                       {"Round and very long indeed", "already has a preset"}})
    {
        mouse.click(row(0), {}, kRightButton);
        chooseMenuItem(0);
        auto& label = findChild<juce::Label>(row(0));
        ASSERT_TRUE(label.isBeingEdited());
        label.getCurrentTextEditor()->setText(name, false);
        // False keeps the typed text, so this submits the name instead of dropping it.
        label.hideEditor(false);

        EXPECT_TRUE(takeNotice().contains(reason)) << name;
        EXPECT_EQ(label.getText(), "Deep");
    }
}

TEST_F(PresetPanels, OnlyABankThatWasMadeGetsAChipAndManyChipsScroll)
{
    auto& browser = open<ZOR_PresetBrowserDialog>();
    auto& overlay = findChild<ZOR_NewBankOverlay>(browser);
    // Makes a bank by way of the overlay, or cancels with the other button. The overlay fades in,
    // so the picture and the click wait until it is fully there, and it has to be hidden
    // afterwards even when the name is refused.
    const auto makeBank = [&](const juce::String& name, const juce::String& button = "save")
    {
        click("Add Bank Button");
        findChild<juce::TextEditor>(overlay).setText(name);
        ASSERT_TRUE(test::pumpUntil([&] { return overlay.getAlpha() == 1.0f; }));
        saveSnapshot(browser, "new-bank");
        click(button);
        EXPECT_FALSE(overlay.isVisible());
    };

    makeBank("Never", "cancel");
    makeBank("../up");
    makeBank("Subs");
    makeBank("808s");
    // Puts a plain file where the folder would go, so the folder cannot be made.
    zor::bankFolder("Blocked").create();
    makeBank("Blocked");
    EXPECT_TRUE(takeNotice().contains("could not be made"));
    // Of the five names only 808s gets a chip: one was cancelled, one is no valid name, one exists
    // already and one is blocked.
    EXPECT_THAT(chips(), ElementsAre("Kicks", "Subs", "Favorites", "808s"));

    for (int number = 0; number < 12; ++number)
        ASSERT_TRUE(zor::createBank("Collection " + juce::String(number)));
    presets.scanPresets();
    settle();
    // The scan builds the order anew: Favorites comes last again, though 808s stood behind it when
    // it was added.
    EXPECT_EQ(chips().back(), "Favorites");
    EXPECT_TRUE(findChild<juce::Viewport>(browser, "TOP").canScrollVertically());
    saveSnapshot(browser, "many-banks");
}

TEST_F(PresetPanels, SaveAsStaysOpenAndSaysWhyUntilThePresetIsSaved)
{
    auto& dialog = open<ZOR_SaveAsDialog>();
    // Enters the name, clicks save and gives back the message that the dialog then shows.
    const auto save = [&](const juce::String& name)
    {
        findChild<juce::TextEditor>(dialog).setText(name);
        click("save");
        return findChild<juce::Label>(dialog, "message").getText();
    };

    EXPECT_EQ(save(""), "You'll need to name the preset first!");
    EXPECT_EQ(save("v1.2"), "Ooops! You've got some funny letters in the patch name");
    saveSnapshot(dialog, "save-as");
    {
        // Works only as long as this object lives, so the save after the block finds room again.
        const test::FullDisk fullDisk;
        EXPECT_TRUE(save("New").startsWith("Not saved"));
    }
    // A click beside the controls must not close the dialog either, so no action has been sent up
    // to here.
    mouse.click(dialog, juce::Point(400, 200));
    settle();
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(presets.getCurrentPreset().name, "Deep");

    save("New");
    EXPECT_THAT(actions, ElementsAre("hide panel"));
    // The new preset goes into Subs, the bank of the current preset Deep.
    EXPECT_EQ(presets.getCurrentPreset().file, zor::presetFile("New", "Subs"));
}
} // namespace
