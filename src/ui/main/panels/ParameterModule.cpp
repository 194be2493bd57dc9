/*
 * Turns an on/off parameter into a fade from 0 (on) to 1 (off). A change starts the timer, which
 * moves one step per tick and stops at the target.
 */
#include "ui/main/panels/ParameterModule.h"

namespace
{
// A full fade takes 10 steps of 16 ms, about 160 ms.
constexpr int kFadeSteps = 10;
constexpr int kStepMs = 16;
} // namespace

ZOR_ParameterModule::ZOR_ParameterModule(ZOR_EditorInterface& editor, Param onSwitch)
    : bypassParameter(editor.getParameterManager(), onSwitch, [this](auto) { startTimer(kStepMs); })
{
}

int ZOR_ParameterModule::getTargetStep() const
{
    return bypassParameter.getValue() != 0.0f ? 0 : kFadeSteps;
}

float ZOR_ParameterModule::getFade() const
{
    return static_cast<float>(step) / kFadeSteps;
}

void ZOR_ParameterModule::addFadingComponent(ZOR_FadingComponent& component)
{
    // Just the pointer is kept, so the component must outlive the module's last tick.
    fadingComponents.push_back(&component);
    component.setFade(getFade());
}

void ZOR_ParameterModule::timerCallback()
{
    // Read anew on each tick, so a switch flipped back midway turns the fade round from where it
    // is.
    const int target = getTargetStep();
    step += std::clamp(target - step, -1, 1);
    if (step == target)
        stopTimer();
    for (auto* component : fadingComponents)
        component->setFade(getFade());
}
