#pragma once

#include "dsp/models/Circuit.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace zor
{
/** The two nonlinear parts of the "Grunge" circuit, solved in advance. Each is tabulated over the voltages that it
    would see if it drew no current; the table holds the current that it does draw. Read-only once made. */
struct GrungeTables
{
    /** Evenly spaced voltages, with both ends included. */
    struct Axis
    {
        double lowest, span;
        int steps;

        constexpr double voltsAt(int index) const { return lowest + span * index / steps; }
    };

    static constexpr Axis kBaseEmitter{-0.64, 1.39, 1000};
    static constexpr Axis kBaseCollector{-10.0, 9.5, 1000};
    static constexpr Axis kDiodes{-25.0, 45.0, 100000};
    static constexpr int kRowLength = kBaseCollector.steps + 1;

    /** How the base and the collector current move the two junction voltages within one step, in ohms. */
    static constexpr std::array kBaseEmitterOhms{-55.218530842777234, -26.03440423109929};
    static constexpr std::array kBaseCollectorOhms{-29.184126611679055, 4790.996479931269};
    static constexpr double kDiodeSourceOhms = 232.9154458465151;

    /** Null when asked to stop. */
    static std::unique_ptr<GrungeTables> compute(const std::stop_token& stop);

    /** Base and collector current, with a row for each base-emitter voltage. */
    std::vector<TablePair> transistor;
    std::vector<float> diodes;
};
} // namespace zor
