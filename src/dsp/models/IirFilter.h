#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace zor
{
/** The transfer function (b[0] + b[1] z^-1 + ...) / (a[0] + a[1] z^-1 + ...). */
template <std::size_t order>
struct IirCoefficients
{
    std::array<double, order + 1> b;
    std::array<double, order + 1> a;
};

/** A recursive filter in direct form I, which takes new coefficients without a click. `Sample` is double or Stereo. */
template <std::size_t order, typename Sample>
class IirFilter
{
public:
    IirFilter() = default;
    explicit IirFilter(const IirCoefficients<order>& coefficients) { setCoefficients(coefficients); }

    void setCoefficients(const IirCoefficients<order>& coefficients)
    {
        const double scale = 1.0 / coefficients.a[0];
        gain = Sample{} + coefficients.b[0] * scale;
        for (std::size_t k = 0; k < order; ++k)
        {
            feedForward[k] = Sample{} + coefficients.b[k + 1] * scale;
            feedback[k] = Sample{} + coefficients.a[k + 1] * scale;
        }
    }

    /** For a `Sample` of several lanes that filter alike: gives one lane coefficients of its own. */
    void setLaneCoefficients(std::size_t lane, const IirCoefficients<order>& coefficients)
    {
        using Lane = std::remove_cvref_t<decltype(gain[0])>;
        const double scale = 1.0 / coefficients.a[0];
        gain[lane] = static_cast<Lane>(coefficients.b[0] * scale);
        for (std::size_t k = 0; k < order; ++k)
        {
            feedForward[k][lane] = static_cast<Lane>(coefficients.b[k + 1] * scale);
            feedback[k][lane] = static_cast<Lane>(coefficients.a[k + 1] * scale);
        }
    }

    void clear() { inputs = outputs = {}; }

    Sample process(Sample x)
    {
        // The newest output comes last: each sample then waits for only one product and one sum of the one before.
        Sample y = gain * x;
        for (std::size_t k = order; k-- > 0;)
            y = y + feedForward[k] * inputs[k] - feedback[k] * outputs[k];

        for (std::size_t k = order - 1; k > 0; --k)
        {
            inputs[k] = inputs[k - 1];
            outputs[k] = outputs[k - 1];
        }
        inputs[0] = x;
        outputs[0] = y;
        return y;
    }

private:
    Sample gain{};
    std::array<Sample, order> feedForward{}, feedback{};
    std::array<Sample, order> inputs{}, outputs{};
};
} // namespace zor
