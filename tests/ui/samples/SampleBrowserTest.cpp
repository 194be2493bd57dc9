/*
 * Exercises the sample browser by mouse and keys against a library of four samples, whose rows go
 * straight to the database and whose files are written where a length is given. The fixture waits
 * for the library's background work, shows the sample editor and opens the browser from its box,
 * so a test starts with a settled list. Tests click places taken from the panel's layout and
 * compare the visible names, the loaded uuid or the sound of the instrument. Scans, imports and
 * animations advance while messages are handled, so their results are awaited with pumpUntil.
 */
#include "library/database/PersistentStore.h"
#include "library/imported/ImportedLibraryTask.h"
#include "params/ModelManager.h"
#include "support/EditorFixture.h"
#include "ui/samples/browser/SampleBrowserPanel.h"
#include "ui/samples/browser/SampleRow.h"
#include "ui/samples/dialogs/ImportFolderDialog.h"
#include "ui/samples/editor/SampleEditor.h"

namespace
{
using namespace zor::browser;

/** The browser is reached as the user reaches it, through the sample editor. */
struct SampleBrowser : test::EditorFixture
{
    SampleBrowser()
    {
        // By name, the order in which the list opens, these are rows 0 to 3. Their notes are 50,
        // 40, 60 and 30, and Gone has a row but no file.
        add("Boom", "/808/boom.wav", "808", 50, 1.0);
        add("DarkKick", "/Imported/Drums/kick.wav", "Drums", 40, 0.3);
        add("Gone", "/Imported/gone.wav", "Imported", 60, 0.0);
        add("Pad", "/Imported/pad.wav", "Imported", 30, 25.0);
        library.reloadSamples();

        // Now, and not at some moment in the middle of a test.
        library.getImportTask().runFirstLibraryPreparation();
        EXPECT_TRUE(test::pumpUntil([&] { return !library.getImportTask().isActive(); }));

        show(sampleEditor);
        open();
    }

    /** The name is the uuid too. */
    static void add(const char* name, const char* path, const char* tag, int note, double seconds)
    {
        EXPECT_TRUE(ZOR_PersistentStore::getInstance()->insertSampleRow(
            {.name = name, .local_path = path, .uuid = name, .midiNote = juce::String(note), .primaryTag = tag}));
        // A length of zero writes no file, as the length is tested before create() runs. The low
        // rate keeps the 25 seconds of Pad to 200000 frames.
        if (const auto file = ZOR_FileManager::getInstance()->resolveStoredPath(path); seconds > 0.0 && file.create())
            test::writeWav(file, test::makeSine(55.0, seconds, 8000.0), 8000.0);
    }

    void open()
    {
        test::findChild<ZOR_SampleComboBox>(sampleEditor).showPopup();
        panel = &test::findChild<ZOR_SampleBrowserPanel>(window);
        EXPECT_TRUE(test::pumpUntil([&] { return panel->getAlpha() == 1.0f && samples().getScanner().isIdle(); }));
    }

    // Closing can be animated, so isOpen() may turn false some messages later. The panel itself
    // stays and can be asked or opened again.
    bool closes()
    {
        return test::pumpUntil([&] { return !panel->isOpen(); });
    }

    const zor::BrowserList& samples() const { return panel->getSamples(); }
    const BrowserLayout& layout() const { return panel->getLayout(); }
    SampleListBox& list() const { return test::findChild<SampleListBox>(*panel); }
    TagEditPopup& tagEditor() const { return test::findChild<TagEditPopup>(*panel); }

    void click(juce::Rectangle<int> area) { mouse.click(*panel, area.getCentre()); }

    juce::Point<int> inRow(int row, juce::Rectangle<int> RowColumns::*column) const
    {
        // The columns are relative to the row. Adding the row's position, which includes the
        // scroll offset, gives a point in the list.
        return (RowColumns(list().getWidth()).*column).getCentre() + list().getRowPosition(row, true).getPosition();
    }

    void clickChip(const char* strip, const char* value)
    {
        auto& chips = test::findChild<ChipStrip>(*panel, strip);
        mouse.click(chips, chips.getChipBounds(value).getCentre());
    }

    void chooseFrom(juce::Rectangle<int> button, int item)
    {
        click(button);
        chooseMenuItem(item);
    }

    juce::String rows() const
    {
        juce::StringArray names;
        // No name used here has a space, so the joined string shows content and order
        // unambiguously. An empty list gives an empty string.
        for (int row = 0; row < samples().getNumRows(); ++row)
            names.add(samples().getRow(row)->descriptor.name);
        return names.joinIntoString(" ");
    }

    juce::String loaded() const { return engine.hasSample() ? engine.getCurrentSample()->getDescriptor().uuid : ""; }

    // Each call moves the audio on by 70 ms: the first 20 ms are thrown away, and the next 50 ms
    // must peak above 0.1.
    bool isHeard()
    {
        instrument.render(0.02); // a stopped preview fades out
        return test::peak(test::channelOf(instrument.render(0.05))) > 0.1f;
    }

    ZOR_LevelManagerInterface& engine = instrument.engine();
    ZOR_SampleManager& library = engine.getSampleManager();
    ZOR_SampleEditor sampleEditor{editor};
    ZOR_SampleBrowserPanel* panel = nullptr;
};

TEST_F(SampleBrowser, TabsFoldersChipsSearchAndHeadersNarrowAndOrderTheRows)
{
    click(layout().keyHeader);
    EXPECT_EQ(rows(), "Pad DarkKick Boom Gone");
    // A missing file counts as length 0 and comes first: 0, 0.3, 1 and 25 seconds.
    click(layout().lengthHeader);
    EXPECT_EQ(rows(), "Gone DarkKick Boom Pad");
    // A second click gives up this order for the one by name. A mere reversal would have put Pad
    // first.
    click(layout().lengthHeader);
    EXPECT_EQ(rows(), "Boom DarkKick Gone Pad");

    click(layout().factoryTab);
    EXPECT_EQ(rows(), "Boom");
    click(layout().userTab);
    EXPECT_EQ(rows(), "DarkKick Gone Pad");
    // On the tab already chosen, a click opens its folder menu.
    chooseFrom(layout().userTab, 1);
    EXPECT_EQ(rows(), "DarkKick");

    click(layout().allTab);
    clickChip("Types", "Synth");
    EXPECT_EQ(rows(), "Boom Pad");
    // Both chip strips and the search must agree: Boom is a Synth but not Long, so searching for
    // it under these chips leaves nothing.
    clickChip("Styles", "Long");
    EXPECT_EQ(rows(), "Pad");
    test::findChild<juce::TextEditor>(*panel).insertTextAtCaret("boom");
    test::pumpMessages();
    EXPECT_EQ(samples().getCountText(), "0 Samples");

    click(layout().statusRow.withTrimmedLeft(100).withWidth(10)); // "Clear filters"
    EXPECT_EQ(rows(), "Boom DarkKick Gone Pad");
    EXPECT_TRUE(test::findChild<juce::TextEditor>(*panel).isEmpty());
}

TEST_F(SampleBrowser, OnlyThePlayButtonAndTheKeysPreviewAndAMissingSampleIsNotLoaded)
{
    mouse.click(list(), inRow(0, &RowColumns::name));
    EXPECT_FALSE(isHeard());
    // Pad is 25 seconds long, so it is still sounding when the space key stops it.
    mouse.click(list(), inRow(3, &RowColumns::play));
    EXPECT_TRUE(isHeard());
    panel->keyPressed(juce::KeyPress(juce::KeyPress::spaceKey));
    EXPECT_FALSE(isHeard());

    instrument.settings().set(Setting::samplePreview, false);
    list().keyPressed(juce::KeyPress(juce::KeyPress::homeKey));
    EXPECT_FALSE(isHeard());

    mouse.doubleClick(list(), inRow(1, &RowColumns::name));
    // Row 2 is Gone. It neither replaces DarkKick in the sampler nor is noted there as missing.
    mouse.doubleClick(list(), inRow(2, &RowColumns::name));
    EXPECT_EQ(loaded(), "DarkKick");
    EXPECT_FALSE(library.getMissingUuid());

    mouse.click(list(), inRow(3, &RowColumns::star));
    clickChip("Types", "Favorites");
    EXPECT_EQ(rows(), "Pad");
    mouse.click(list(), inRow(0, &RowColumns::star));
    EXPECT_EQ(rows(), "");
}

TEST_F(SampleBrowser, TheSelectionStaysWithItsSampleWhenTheLibraryGrows)
{
    mouse.click(list(), inRow(1, &RowColumns::name));
    add("Alpha", "/Imported/alpha.wav", "Imported", 30, 1.0);
    library.reloadSamples();

    // A library read afresh gets its entries in the background, and the list takes them when they are made.
    EXPECT_TRUE(test::pumpUntil([&] { return rows() == "Alpha Boom DarkKick Gone Pad"; })) << rows();
    EXPECT_FALSE(isHeard());
    // Alpha sorts first and moves DarkKick from row 1 to row 2. Had the selection kept its number,
    // the key would load Boom.
    list().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(loaded(), "DarkKick");
}

TEST_F(SampleBrowser, ReopeningFindsTheLoadedSampleBehindAnotherTab)
{
    // Rows without files of their own, to push Pad far down the list.
    for (int other = 0; other < 20; ++other)
        add(("Other" + juce::String(other)).toRawUTF8(), "/808/boom.wav", "808", 30, 0.0);
    click(layout().factoryTab);
    mouse.click(*panel, juce::Point(10, 10));
    ASSERT_TRUE(closes());

    library.reloadSamples();
    sampleEditor.loadSampleByUuid("Pad");
    open();
    // Boom, DarkKick and Gone take rows 0 to 2 and the twenty others rows 3 to 22, which leaves 23
    // for Pad.
    EXPECT_EQ(list().getSelectedRow(), 23);
    EXPECT_TRUE(list().getLocalBounds().contains(list().getRowPosition(23, true)));
    EXPECT_FALSE(isHeard());

    click(layout().closeButton);
    ASSERT_TRUE(closes());
    instrument.settings().set(Setting::classicSampleMenu, true);
    test::findChild<ZOR_SampleComboBox>(sampleEditor).showPopup();
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(SampleBrowser, TheScannerFinishesItsWorkAfterTheBrowserHasClosed)
{
    click(layout().closeButton);
    ASSERT_TRUE(closes());
    for (int other = 0; other < 20; ++other)
        add(("Other" + juce::String(other)).toRawUTF8(), "/808/long.wav", "808", 30, other == 0 ? 5.0 : 0.0);
    library.reloadSamples();

    // Without a box to shrink into, it closes at once.
    panel->open(window, juce::Component());
    panel->close();
    EXPECT_FALSE(panel->isOpen());

    namespace AnalysisFile = SampleBrowserTags::AnalysisFile;
    // The last row's analysis file appears while the panel is closed, so the scan does not depend
    // on an open browser.
    EXPECT_TRUE(
        test::pumpUntil([] { return AnalysisFile::fileFor(AnalysisFile::defaultFolder(), "Other19").exists(); }));
    open();
    EXPECT_EQ(samples().findEntry("Other19")->displayType, "Synth");
}

struct BrowserNeverOpened : test::EditorFixture
{
};

TEST_F(BrowserNeverOpened, TheAnalysisFilesAreStillMadeAndThoseOfGoneSamplesDeleted)
{
    namespace AnalysisFile = SampleBrowserTags::AnalysisFile;
    const auto folder = AnalysisFile::defaultFolder();
    const auto leftover = AnalysisFile::fileFor(folder, "Deleted");
    ASSERT_TRUE(leftover.create());
    SampleBrowser::add("Boom", "/808/boom.wav", "808", 50, 1.0);
    instrument.engine().getSampleManager().reloadSamples();
    test::pumpMessages();

    // Making the editor is enough to start the scan: it is not shown, and its browser is not
    // opened.
    const ZOR_SampleEditor sampleEditor(editor);
    EXPECT_TRUE(test::pumpUntil([&] { return AnalysisFile::fileFor(folder, "Boom").exists() && !leftover.exists(); }));
}

TEST_F(SampleBrowser, ThePlayLineOfALongFileSpansWhatIsPlayed)
{
    mouse.click(list(), inRow(3, &RowColumns::play));
    instrument.render(10.0);

    // Half of the twenty seconds, and so half of the bars.
    const auto row = list().createComponentSnapshot(list().getRowPosition(3, true));
    // Measured against the whole 25 seconds, the line would stand at two fifths of the bars
    // instead.
    EXPECT_GT(row.getPixelAt(58 + 112, 48).getRed(), 200);
}

TEST_F(SampleBrowser, TheTagEditorWritesTheRecordAndResetsIt)
{
    // Reads the record anew as type|tags. Empty fields mean that nothing was chosen by hand and
    // the derived tags apply.
    const auto stored = [&]
    {
        const auto record = library.findSampleByUuid("DarkKick");
        return record.type + "|" + record.tags;
    };
    // Asked for again before each click, since an edit can move or remove chips. A chip that is
    // not shown gives an empty rectangle.
    const auto chip = [&](const char* text) { return tagEditor().getChipBounds(text); };

    mouse.click(list(), inRow(1, &RowColumns::menu));
    chooseMenuItem(1);
    ASSERT_TRUE(tagEditor().isVisible());
    EXPECT_TRUE(chip("Reset Tags").isEmpty());

    chooseFrom(chip("Dark"), 0);
    // The first edit stores the whole set shown, so the untouched Soft is written along with
    // Bright.
    EXPECT_EQ(stored(), "|Bright,Soft");
    chooseFrom(chip("Add Style"), 1);
    chooseFrom(chip("Kicks"), 0);
    EXPECT_EQ(stored(), "808|Bright,Soft,Hard");

    // A removed tag returns to the choices offered for the others, which pushes the entry for
    // removal down by one each time: 3, 4, 5.
    for (int remove = 3; const char* tag : {"Bright", "Soft", "Hard"})
        chooseFrom(chip(tag), remove++);
    // The dash records that there are no tags by choice, which an empty field could not tell from
    // an untouched sample.
    EXPECT_EQ(stored(), "808|-");

    click(chip("Reset Tags"));
    EXPECT_EQ(stored(), "|");
    EXPECT_FALSE(chip("Dark").isEmpty());

    window.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_FALSE(tagEditor().isVisible());
    EXPECT_EQ(panel->getAlpha(), 1.0f) << "the browser stays";
}

TEST_F(SampleBrowser, TheGearMenuSortsSwitchesClearsAndRescans)
{
    mouse.doubleClick(list(), inRow(0, &RowColumns::name));
    chooseFrom(layout().gearButton, 1);
    EXPECT_EQ(rows(), "Pad DarkKick Boom Gone");
    chooseFrom(layout().gearButton, 3);
    EXPECT_TRUE(list().showsTags());
    chooseFrom(layout().gearButton, 6);
    EXPECT_FALSE(library.copyImported);

    test::writeWav(ZOR_FileManager::getInstance()->getImportedFolder().getChildFile("New.wav"),
                   test::makeSine(55.0, 0.5));
    ASSERT_TRUE(test::pumpUntil([&] { return !library.getImportTask().isActive(); }));
    chooseFrom(layout().gearButton, 8);
    EXPECT_TRUE(test::pumpUntil([&] { return rows().contains("New"); }));

    chooseFrom(layout().gearButton, 5);
    EXPECT_EQ(loaded(), "");
    ASSERT_TRUE(test::pumpUntil([&] { return samples().getScanner().isIdle(); }));
    // The count skips entries that cannot be picked, so with the former number 5 disabled the
    // later ones move up. Number 6 was the copy switch before and now opens the import folder
    // dialog.
    chooseFrom(layout().gearButton, 6); // "Clear Current Sample" cannot be picked any more
    EXPECT_NO_THROW(test::findChild<ZOR_ImportFolderDialog>(window));
}

TEST_F(SampleBrowser, ASearchLongerThanItsLineScrollsClearOfTheMagnifier)
{
    constexpr float kLensRight = 36.4f; // the end of its handle, from the field's left edge
    auto& search = test::findChild<juce::TextEditor>(*panel);
    search.grabKeyboardFocus();
    search.insertTextAtCaret(juce::String::repeatedString("a kick far longer than the line ", 4));
    test::pumpMessages();
    saveSnapshot(*panel, "long-search", 2.0f);

    // The text is far brighter than anything else in the field. The panel is drawn smaller than its own pixels.
    const auto field = layout().searchField.toFloat().transformedBy(panel->getTransform());
    const auto image = snapshot(*panel).getClippedImage(field.toNearestInt());
    // Starts at the width, which also stands for no text found. The shrinking bound on x then
    // keeps the smallest column over the rows.
    int leftmost = image.getWidth();
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < leftmost; ++x)
            if (image.getPixelAt(x, y).getBrightness() > 0.8f)
                leftmost = x;
    EXPECT_LT(leftmost, image.getWidth()) << "no text is shown";
    // The lens is measured in the panel's own pixels and the image in scaled ones; at a scale of
    // 0.5 the limit would be 18.2.
    EXPECT_GT(static_cast<float>(leftmost), kLensRight * panel->getTransform().mat00) << "the text runs over the lens";
}

TEST_F(SampleBrowser, TheTransitionRunsFromTheWholeCardToNothing)
{
    // The source rectangle spans x 60 to 224 and y 140 to 160, so the point (140, 155) tested
    // below lies inside it.
    const GenieTransition genie(*panel, layout().card, {60, 140, 164, 20}, GenieTransition::Direction::closing, [] {});
    const auto frame = [&](float collapse)
    {
        juce::Image image(juce::Image::ARGB, 960, 700, true);
        juce::Graphics g(image);
        genie.paintFrame(g, collapse);
        return image;
    };

    const juce::Point inFooter(480, 590), inHeader(600, 40);
    EXPECT_EQ(frame(0.0f).getPixelAt(inFooter.x, inFooter.y), juce::Colour(0xff24262b));
    EXPECT_EQ(frame(0.0f).getPixelAt(inHeader.x, inHeader.y), juce::Colour(0xff18191b));
    // Outside the card there is just the dimming, 179 of 255 or about 70 percent.
    EXPECT_EQ(frame(0.0f).getPixelAt(10, 10).getAlpha(), 179);
    EXPECT_TRUE(frame(0.6f).getPixelAt(140, 155).isOpaque()) << "the funnel has reached the source";
    EXPECT_FALSE(frame(0.6f).getPixelAt(inHeader.x, inHeader.y).isOpaque());
    EXPECT_TRUE(frame(1.0f).getPixelAt(140, 155).isTransparent());
}
} // namespace
