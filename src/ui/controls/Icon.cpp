/*
 * Parses an SVG once into a flat list of filled paths and a size, and keeps no Drawable
 * afterwards. The drawing variants and the image only work out a transform or a position and end
 * in the same `draw`, which recolours the white parts. `createDrawable` bypasses it and hands out
 * the shapes with their own fills.
 */
#include "ui/controls/Icon.h"

namespace zor
{
Icon::Icon(const char* svg)
{
    const auto document = juce::parseXML(juce::String::fromUTF8(svg));
    const auto drawable = document != nullptr ? juce::Drawable::createFromSVG(*document) : nullptr;
    if (const auto* root = dynamic_cast<juce::DrawableComposite*>(drawable.get()))
    {
        size = root->getContentArea().withZeroOrigin().toNearestInt();
        collectShapes(*root);
    }
    // A document that doesn't parse, or that shows nothing, leaves the list empty, and the icon
    // then draws nothing.
    jassert(!shapes.empty());
}

void Icon::collectShapes(const juce::Component& drawable)
{
    if (const auto* shape = dynamic_cast<const juce::DrawablePath*>(&drawable))
    {
        if (!shape->getFill().isInvisible())
            shapes.push_back({shape->getPath(), shape->getFill()});
        // Goes in after the fill of the same path, so that `draw` paints the outline on top.
        if (!shape->getStrokeFill().isInvisible() && !shape->getStrokePath().isEmpty())
            shapes.push_back({shape->getStrokePath(), shape->getStrokeFill()});
    }
    for (const auto* child : drawable.getChildren())
        collectShapes(*child);
}

void Icon::draw(juce::Graphics& g, const juce::AffineTransform& transform, juce::Colour colour) const
{
    const juce::Graphics::ScopedSaveState state(g);
    for (const auto& [outline, ownFill] : shapes)
    {
        auto fill = ownFill.transformed(transform);
        const float opacity = fill.getOpacity() * colour.getFloatAlpha();
        // Compares without the alpha, so translucent white takes the colour too; gradients and
        // other colours keep their own hue.
        if (fill.isColour() && fill.colour.withAlpha(1.0f) == juce::Colours::white)
            fill.setColour(colour);
        // Must follow setColour, which brings its own alpha: white at 0.5, drawn in a colour at
        // 0.5, comes out at 0.25 and not 0.5.
        fill.setOpacity(opacity);
        g.setFillType(fill);
        g.fillPath(outline, transform);
    }
}

void Icon::drawAt(juce::Graphics& g, juce::Point<int> topLeft, juce::Colour colour) const
{
    draw(g, juce::AffineTransform::translation(topLeft), colour);
}

void Icon::drawAligned(juce::Graphics& g, juce::Rectangle<int> area, juce::Justification where,
                       juce::Colour colour) const
{
    drawAt(g, where.appliedToRectangle(size, area).getPosition(), colour);
}

void Icon::drawWithin(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                      juce::RectanglePlacement placement) const
{
    const auto fit = placement.getTransformToFit(size.toFloat(), area);
    // Rounds only the offset to whole pixels, 10.4 to 10 for example; the scale stays as fitted.
    draw(g, fit.withAbsoluteTranslation(std::round(fit.getTranslationX()), std::round(fit.getTranslationY())), colour);
}

std::unique_ptr<juce::Drawable> Icon::createDrawable() const
{
    auto composite = std::make_unique<juce::DrawableComposite>();
    for (const auto& [outline, fill] : shapes)
    {
        auto child = std::make_unique<juce::DrawablePath>();
        child->setPath(outline);
        child->setFill(fill);
        composite->addAndMakeVisible(child.release()); // a composite deletes its children
    }
    return composite;
}

juce::Image Icon::createImage(float scale) const
{
    // Rounds up, so that 15 units at a scale of 1.5 get 23 pixels and the last half pixel isn't
    // cut off.
    const auto area = (size.toFloat() * scale).getSmallestIntegerContainer();
    juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g(image);
        draw(g, juce::AffineTransform::scale(scale), juce::Colours::white);
    }
    return image;
}
} // namespace zor
