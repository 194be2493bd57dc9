#pragma once

namespace zor
{
/** The circuit behind the "Tube" tables: half a 12AX7 as a common-cathode amplifier, with a grid stopper and a
    bypassed cathode resistor. Too slow for the audio thread. */
class TriodeStage
{
public:
    /** The plate's and the cathode's voltage both lie between ground and this. */
    static constexpr double kSupplyVolts = 398.0;

    struct Step
    {
        double plateVolts, nextCathodeVolts;
    };

    /** Advances the circuit by kCircuitStepSeconds. Quickest for voltages near those of the last call. */
    Step step(double inputVolts, double cathodeVolts);

private:
    double lastPlateAmperes = 0.0;
};
} // namespace zor
