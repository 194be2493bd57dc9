#pragma once

namespace zor
{
/** The magnitude response that the filter's graph draws. It is a likeness of the ladder, not a measurement: two
    equal second-order sections in series, designed at 44.1 kHz. */
class FilterCurve
{
public:
    enum class Type
    {
        lowPass,
        bandPass,
        highPass
    };

    /** Cutoff and resonance are normalised. */
    FilterCurve(Type filterType, float cutoff, float resonance);

    double getDecibels(double hertz) const;

private:
    /** A low-pass section with unity gain at 0 Hz. */
    struct Section
    {
        Section(double cornerRadians, double damping);
        double getMagnitude(double radians) const;

        double a0, b1, b2;
    };

    Type type;
    double splitHertz;
    Section lowSection;
    Section highSection; ///< designed and read at the mirrored frequency, which makes it a high-pass
};
} // namespace zor
