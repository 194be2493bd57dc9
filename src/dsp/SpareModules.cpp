/*
 * Multiplies audio by a control signal in one class and by a smoothed level in the other, with
 * each meter updated before the samples are written.
 */
#include "dsp/SpareModules.h"

float ZOR_Vca::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::vcaLeft: return leftMeter.get();
        case DisplayValue::vcaRight: return rightMeter.get();
        default: return 0.0f;
    }
}

void ZOR_Vca::process(int numFrames)
{
    amplify(Input::left, Output::left, leftMeter, numFrames);
    amplify(Input::right, Output::right, rightMeter, numFrames);
}

void ZOR_Vca::amplify(Input source, Output destination, zor::Meter& meter, int numFrames)
{
    // The meter shows the sub-block before this one.
    meter.approach(zor::rmsOf(output(destination), numFrames), 1.0f);
    for (int i = 0; i < numFrames; ++i)
        output(destination)[i] = input(source)[i] * input(Input::control)[i];
}

void ZOR_Sidechain::process(int numFrames)
{
    constexpr float kFollowerShare = 0.005f;
    // The follower keeps moving while the switch is off, so switching on picks up the current
    // level. One gain then holds for the whole sub-block, and any switch value other than 1 gives
    // unity gain.
    follower.approach(zor::rmsOf(input(Input::key), numFrames), kFollowerShare);

    const float gain = plain(Parameter::on) == 1.0f ? follower.get() : 1.0f;
    for (int i = 0; i < numFrames; ++i)
    {
        output(Output::left)[i] = input(Input::left)[i] * gain;
        output(Output::right)[i] = input(Input::right)[i] * gain;
    }
}
