#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/LookAndFeel.h"

// Each of these is owned by, and must outlive, the one combo box that it is set on.

/** For a box that paints itself: only the compact list is drawn here. */
class ZOR_FadingComboboxLnf : public LookAndFeel_ZOR
{
public:
    ZOR_FadingComboboxLnf();

    void drawComboBox(juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override {}

    /** Draws nothing, and lets the pointer through to the box, whose outline follows it. */
    void drawLabel(juce::Graphics&, juce::Label& label) override { label.setInterceptsMouseClicks(false, false); }
};

/** The bank and tag boxes of the dialogs. */
class ZOR_BankComboboxLnf : public LookAndFeel_ZOR
{
public:
    void drawComboBox(juce::Graphics& g, int, int, bool isPressed, int, int, int, int, juce::ComboBox& box) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

private:
    zor::Icon arrowImage{ArtworkData::combo_arrow_svg};
};

namespace zor
{
/** A combo box in that look. */
class DialogComboBox : public juce::ComboBox
{
public:
    explicit DialogComboBox(const juce::String& name) : ComboBox(name) { setLookAndFeel(&look); }
    ~DialogComboBox() override { setLookAndFeel(nullptr); }

private:
    ZOR_BankComboboxLnf look;
};
} // namespace zor

/** The filter type, shown as its shape beside its short name. */
class ZOR_FilterTypePopLnf : public LookAndFeel_ZOR
{
public:
    ZOR_FilterTypePopLnf();

    /** Adds the types that this look can draw, in the order of the parameter's values. */
    void addItemsTo(juce::ComboBox& box) const;

    void drawComboBox(juce::Graphics& g, int, int, bool isPressed, int, int, int, int, juce::ComboBox& box) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

private:
    struct FilterType
    {
        const char* name;
        zor::Icon icon;
    };

    zor::Icon arrowImage{ArtworkData::combo_arrow_svg};
    std::array<FilterType, 3> types{{{"lp", zor::Icon(ArtworkData::filter_low_pass_svg)},
                                     {"bp", zor::Icon(ArtworkData::filter_band_pass_svg)},
                                     {"hp", zor::Icon(ArtworkData::filter_high_pass_svg)}}};
};

/** The sample's name in the sample editor: an arrow and text, without a frame. */
class ZOR_SampleComboboxLnF : public LookAndFeel_ZOR
{
public:
    void drawComboBox(juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override {}
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

private:
    zor::Icon arrowImage{ArtworkData::combo_arrow_svg};
};
