#pragma once

/** What an envelope answers to DisplayValue::envelopeStage. */
enum class EnvelopeStage
{
    finished = 0,
    attack = 1,
    decay = 2,
    sustain = 3,
    release = 5,
    reset = 6
};
