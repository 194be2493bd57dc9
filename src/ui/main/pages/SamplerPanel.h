#pragma once

#include "ui/main/pages/SoundPage.h"
#include "ui/main/pages/TunerPanel.h"
#include "ui/samples/editor/SampleEditor.h"

/** The sampler page: the sample editor over the tuner. It passes the editor's commands on to its own listeners. */
class ZOR_SamplerPanel : public zor::SoundPage, public juce::ActionBroadcaster, private juce::ActionListener
{
public:
    explicit ZOR_SamplerPanel(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    void actionListenerCallback(const juce::String& command) override { sendActionMessage(command); }

    ZOR_SampleEditor sampleEditor;
    ZOR_TunerPanel tuner;
};
