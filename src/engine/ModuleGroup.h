#pragma once

#include "engine/ModuleFactory.h"

#include <span>

/** Owns modules and runs them in order, so that each reads what the earlier ones wrote in the same sub-block. */
class ZOR_ModuleGroup
{
public:
    explicit ZOR_ModuleGroup(std::span<const ModuleType> types)
    {
        for (const auto type : types)
            modules.push_back(ZOR_ModuleFactory::createModule(type));
    }

    /** Null for a position that the group does not have. */
    ZOR_Module_DSP* getModule(Module which) const
    {
        const auto index = static_cast<size_t>(which);
        return index < modules.size() ? modules[index].get() : nullptr;
    }

    void configure(float sampleRate)
    {
        for (const auto& module : modules)
            module->configure(sampleRate);
    }

    void reset()
    {
        for (const auto& module : modules)
            module->reset();
    }

    void settle()
    {
        for (const auto& module : modules)
            module->settle();
    }

    void process(int numFrames)
    {
        for (const auto& module : modules)
            if (!module->isUnreached())
                module->render(numFrames);
    }

private:
    std::vector<std::unique_ptr<ZOR_Module_DSP>> modules;
};
