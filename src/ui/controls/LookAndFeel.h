/*
 * Declares the look that the framework's widgets are painted with, and a holder that installs it.
 * The static font getters need no instance and can be called by any component that draws text
 * itself, while the overrides are called by the framework for its own widgets. Subclasses adjust
 * menus through a protected style that they inherit. SharedLookAndFeel counts its holders, so
 * several windows in one process share one instance, which is the default look while at least one
 * holder exists.
 */
#pragma once

#include "ui/controls/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// getTypefaceForFont compares a font's name with these two constants, so a name that differs in
// any letter falls through to the system's fonts.
inline constexpr const char* kTextTypefaceName = "Manrope";
inline constexpr const char* kDisplayTypefaceName = "Bebas Neue";

/** The look of the framework's own widgets, and the source of every font. Message thread only. */
class LookAndFeel_ZOR : public juce::LookAndFeel_V4
{
public:
    // Sets defaults only: a colour that a component has set for itself still wins over these.
    LookAndFeel_ZOR();

    // The first call creates the embedded faces if no LookAndFeel_ZOR has done so yet; later calls
    // reuse them.
    static juce::Font getTextFont(float height);
    static juce::Font getTextFont12() { return getTextFont(12.0f); }
    static juce::Font getTextFont14() { return getTextFont(14.0f); }
    static juce::Font getTextFont16() { return getTextFont(16.0f); }
    static juce::Font getTextFont20() { return getTextFont(20.0f); }

    static juce::Font getDisplayFont(float height);
    static juce::Font getDisplayFont20() { return getDisplayFont(20.0f); }
    static juce::Font getDisplayFont34() { return getDisplayFont(34.0f); }
    // Forwards to the display font, so a change to getDisplayFont20 changes the values too.
    static juce::Font getValueFont20() { return getDisplayFont20(); }

    // Overridden because the framework asks here for the face of a font that is known only by its
    // name.
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    // The button's height is ignored: text stays at 14 on taller buttons and does not shrink on
    // lower ones.
    juce::Font getTextButtonFont(juce::TextButton&, int) override { return getTextFont14(); }
    juce::Font getPopupMenuFont() override { return getTextFont14(); }
    juce::Font getComboBoxFont(juce::ComboBox&) override { return getTextFont14(); }
    // Also sets the font on the label, which is why the argument is not const.
    juce::Font getLabelFont(juce::Label& label) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int, const juce::String&) override;
    // In pixels before any zoom; a scroll bar whose thickness is set explicitly does not ask for
    // it.
    int getDefaultScrollbarWidth() override { return 7; }

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isHovered,
                              bool isPressed) override;
    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    // The size given here has to hold what drawTooltip paints. Both take the text from the same
    // layout, so a new font or a new margin must reach both.
    juce::Rectangle<int> getTooltipBounds(const juce::String& text, juce::Point<int> pointer,
                                          juce::Rectangle<int> screen) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
    // The tip and the body come in the bubble's own coordinates, as the framework has placed them.
    void drawBubble(juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;
    void drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path&, juce::Image&) override;

    // Called by the framework for each menu window before it is shown, submenus included.
    void preparePopupMenuWindow(juce::Component& window) override;
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcut, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    // Width and height are results: the framework reads both after the call to lay out the menu.
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardHeight, int& width,
                                   int& height) override;
    void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&) override;
    void drawMenuBarItem(juce::Graphics& g, int width, int height, int index, const juce::String& text, bool isHovered,
                         bool isOpen, bool, juce::MenuBarComponent& menuBar) override;

    /** A box that is tied to no component is tied to the window's zoomed content, and so takes its zoom. */
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType icon, int numButtons,
                                         juce::Component* associatedComponent) override;
    juce::Font getAlertWindowTitleFont() override { return getTextFont20(); }
    juce::Font getAlertWindowMessageFont() override { return getTextFont16(); }
    int getAlertWindowButtonHeight() override { return 30; }
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& box, const juce::Rectangle<int>&,
                      juce::TextLayout& text) override;
    void drawResizableWindowBorder(juce::Graphics& g, int width, int height, const juce::BorderSize<int>&,
                                   juce::ResizableWindow& window) override;
    // The second argument, the instructions, is unnamed and so plays no part in the header.
    juce::AttributedString createFileChooserHeaderText(const juce::String& title, const juce::String&) override;
    void drawFileBrowserRow(juce::Graphics& g, int width, int height, const juce::File&, const juce::String& name,
                            juce::Image*, const juce::String& size, const juce::String& time, bool isFolder,
                            bool isSelected, int, juce::DirectoryContentsDisplayComponent&) override;

protected:
    /** What the menus of the subclasses vary. */
    struct MenuStyle
    {
        int fadeInMs = 200;
        int itemHeight = 30;
        int itemPadding = 60;
        int iconStripWidth = 0;       ///< 0: as wide as the text may be high
        bool fillsTickedItems = true; ///< else a dot marks them, and the item under the pointer is the filled one
    };

    // Held by value and not const, so a subclass can set single fields in its constructor and
    // leave the others at their defaults. Each instance has its own copy, so one look's menus do
    // not affect another's.
    MenuStyle menuStyle;

private:
    void drawMenuSeparator(juce::Graphics& g, juce::Rectangle<int> area) const;
};

namespace zor
{
/** Hold one for as long as any window lives: the first makes a LookAndFeel_ZOR the default, the last frees it. */
class SharedLookAndFeel
{
    // Installing belongs to this type and not to LookAndFeel_ZOR itself, so creating a further
    // look or a subclass of it for one component leaves the default alone.
    struct Installed : LookAndFeel_ZOR
    {
        Installed() { setDefaultLookAndFeel(this); }
        // Runs before the base part is destroyed, so that the framework falls back to its own look
        // and does not keep a pointer to one that is going.
        ~Installed() override { setDefaultLookAndFeel(nullptr); }
    };

    // The shared object is made with the first pointer and deleted with the last. The order in
    // which windows close does not matter.
    juce::SharedResourcePointer<Installed> instance;
};
} // namespace zor
