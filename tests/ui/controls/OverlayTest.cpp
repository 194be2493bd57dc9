/*
 * Checks how an overlay holds the keyboard focus over what it covers, and which keys it lets
 * through to the window. The fixture puts one button where the overlay will lie, one below it and
 * one inside it, and a listener on the window records the keys that nothing else used. A test
 * shows the overlay, moves the focus or presses keys, then looks at who has the focus or what was
 * recorded.
 */
#include "ui/controls/Overlay.h"

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace
{
/** What reaches the window after everything in it has had its turn. */
struct KeysThatGetThrough final : juce::KeyListener
{
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        keys.add(key.getTextDescription());
        return true;
    }
    juce::StringArray keys;
};

struct Overlay : test::EditorFixture
{
    Overlay()
    {
        show(behind, {{10, 10, 100, 30}});
        show(beside, {{10, 600, 100, 30}});
        overlay.addAndMakeVisible(ownPart);
        ownPart.setBounds(10, 60, 100, 30);
        window.addKeyListener(&throughToTheWindow);
        behind.grabKeyboardFocus();
    }

    // The window keeps a bare pointer to the listener, and this struct's members die before the
    // base that has the window, so the listener must be taken off here.
    ~Overlay() override { window.removeKeyListener(&throughToTheWindow); }

    void press(const juce::KeyPress& key) { window.getPeer()->handleKeyPress(key); }

    juce::TextButton behind{"behind"}, beside{"beside"}, ownPart{"own part"};
    zor::Overlay overlay;
    KeysThatGetThrough throughToTheWindow;
};

TEST_F(Overlay, TakesTheKeysFromWhatItCoversAndKeepsThemUntilItGoes)
{
    ASSERT_TRUE(behind.hasKeyboardFocus(false));
    // Ends at a height of 500, so it covers the button at 10 and leaves the one at 600 free.
    show(overlay, {{0, 0, 960, 500}});
    EXPECT_TRUE(overlay.hasKeyboardFocus(true)) << "shown";

    ownPart.grabKeyboardFocus();
    test::pumpMessages();
    behind.grabKeyboardFocus(); // as a closing menu hands the keys back to what opened it
    test::pumpMessages();
    EXPECT_TRUE(ownPart.hasKeyboardFocus(false)) << "given to what lies behind";

    beside.grabKeyboardFocus();
    test::pumpMessages();
    EXPECT_TRUE(beside.hasKeyboardFocus(false)) << "taken from what lies beside";
    ownPart.grabKeyboardFocus();

    // Forwards, backwards and forwards again: the overlay was given only one button, so Tab has
    // nowhere else to go inside it.
    for (const auto& tab : {juce::KeyPress(juce::KeyPress::tabKey),
                            juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0),
                            juce::KeyPress(juce::KeyPress::tabKey)})
    {
        press(tab);
        EXPECT_TRUE(ownPart.hasKeyboardFocus(false)) << "Tab left the overlay";
    }

    overlay.setVisible(false);
    behind.grabKeyboardFocus();
    test::pumpMessages();
    EXPECT_TRUE(behind.hasKeyboardFocus(false)) << "hidden";
}

TEST_F(Overlay, LetsOnlyTheKeysThatPlayGoOnToTheWindow)
{
    show(overlay, {{0, 0, 960, 700}});
    for (const auto& key : {juce::KeyPress(juce::KeyPress::downKey), juce::KeyPress(juce::KeyPress::spaceKey),
                            juce::KeyPress(juce::KeyPress::returnKey), juce::KeyPress(juce::KeyPress::escapeKey),
                            juce::KeyPress('a'), juce::KeyPress('s', juce::ModifierKeys::ctrlModifier, 0),
                            juce::KeyPress('s'), juce::KeyPress('v'), juce::KeyPress('l')})
        press(key);
    // A press with Ctrl would read "ctrl + S", so the S here comes from the plain key, the seventh
    // of the nine.
    EXPECT_EQ(throughToTheWindow.keys.joinIntoString(" "), "S V L");
}
} // namespace
