#pragma once

#include <ArtworkData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zor
{
/** A drawing from resources/artwork. Its white parts take the colour that it is drawn in; other parts keep theirs.

    To add one, put `my_icon.svg` into that folder and write `zor::Icon(ArtworkData::my_icon_svg)`. Its size is that
    of its view box. Shapes and strokes are read; text, images and clipping are not. */
class Icon
{
public:
    explicit Icon(const char* svg);

    int getWidth() const { return size.getWidth(); }
    int getHeight() const { return size.getHeight(); }

    /** At its own size. The alpha of `colour` fades the whole icon. */
    void drawAt(juce::Graphics& g, juce::Point<int> topLeft, juce::Colour colour) const;

    /** At its own size, on whole pixels so that its lines stay crisp. */
    void drawAligned(juce::Graphics& g, juce::Rectangle<int> area, juce::Justification where,
                     juce::Colour colour) const;

    /** Scaled into `area`. */
    void drawWithin(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                    juce::RectanglePlacement placement = juce::RectanglePlacement::centred) const;

    /** For the items of pop-up menus. */
    std::unique_ptr<juce::Drawable> createDrawable() const;

    /** For cursors and window icons. */
    juce::Image createImage(float scale) const;

private:
    struct Shape
    {
        juce::Path outline;
        juce::FillType fill;
    };

    void collectShapes(const juce::Component& drawable);
    void draw(juce::Graphics& g, const juce::AffineTransform& transform, juce::Colour colour) const;

    std::vector<Shape> shapes;
    juce::Rectangle<int> size;
};
} // namespace zor
