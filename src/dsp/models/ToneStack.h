#pragma once

#include "dsp/models/IirFilter.h"

namespace zor
{
/** A valve amplifier's passive bass, mid and treble network at kCircuitRate, after D. Yeh and J. Smith,
    "Discretization of the '59 Fender Bassman tone stack", DAFx 2006. It passes no DC. */
IirCoefficients<3> toneStack(double bass, double mid, double treble);
} // namespace zor
