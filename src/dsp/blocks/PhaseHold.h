#pragma once

namespace zor
{
/** What both oscillators know of the envelopes, to decide whether a note start may reset their phase. */
struct PhaseHold
{
    bool envelopeSounding = false; ///< the amplitude envelope, as the sub-block begins
    bool envelopeResetsToZero = false;

    /** Resetting under a note that still sounds would click, unless the envelope starts from zero anyway. */
    bool allowsReset() const { return !envelopeSounding || envelopeResetsToZero; }
};
} // namespace zor
