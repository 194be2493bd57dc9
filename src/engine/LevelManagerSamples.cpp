#include "engine/LevelManager.h"
#include "library/SampleDescriptor.h"

#include <cstdlib>

bool ZOR_LevelManager_Tesmo::setSample(std::shared_ptr<ZOR_Sample>, bool)
{
    return {};
}

bool ZOR_LevelManager_Tesmo::selectSampleByUuid(const juce::String&, int, bool)
{
    return {};
}

bool ZOR_LevelManager_Tesmo::selectSampleByIndex(int)
{
    return {};
}

void ZOR_LevelManager_Tesmo::clearSample(bool) {}

bool ZOR_LevelManager_Tesmo::hasSample() const
{
    return {};
}

std::shared_ptr<ZOR_Sample> ZOR_LevelManager_Tesmo::getCurrentSample() const
{
    return {};
}

std::unique_ptr<juce::XmlElement> ZOR_LevelManager_Tesmo::createSampleXml() const
{
    return {};
}

float ZOR_LevelManager_Tesmo::getSamplerPlayPosition() const
{
    return {};
}

void ZOR_LevelManager_Tesmo::setRootNote(int, int) {}

void ZOR_LevelManager_Tesmo::saveRootNote(int, int) {}

int ZOR_LevelManager_Tesmo::getRootPitchClass() const
{
    return {};
}

int ZOR_LevelManager_Tesmo::getRootOctave() const
{
    return {};
}

int ZOR_LevelManager_Tesmo::getRootMidiNote() const
{
    return {};
}

float ZOR_LevelManager_Tesmo::getCurrentSamplePitch() const
{
    return {};
}

ZOR_SampleManager& ZOR_LevelManager_Tesmo::getSampleManager()
{
    std::abort();
}

juce::AudioFormatManager& ZOR_LevelManager_Tesmo::getAudioFormatManager()
{
    std::abort();
}

std::vector<std::shared_ptr<ZOR_Sample>> ZOR_LevelManager_Tesmo::addSampleFiles(const juce::StringArray&, bool)
{
    return {};
}

bool ZOR_LevelManager_Tesmo::addSampleToLibrary(const ZOR_Sample&)
{
    return {};
}

int ZOR_LevelManager_Tesmo::getNumSamples() const
{
    return {};
}

ZOR_SampleDescriptor ZOR_LevelManager_Tesmo::getSample(int) const
{
    return {};
}

ZOR_SampleDescriptor ZOR_LevelManager_Tesmo::findSampleByUuid(const juce::String&) const
{
    return {};
}

juce::StringArray ZOR_LevelManager_Tesmo::getTagNames() const
{
    return {};
}

void ZOR_LevelManager_Tesmo::previewSampleFile(const juce::File&, double) {}

void ZOR_LevelManager_Tesmo::previewCurrentSample() {}

void ZOR_LevelManager_Tesmo::stopPreview() {}

bool ZOR_LevelManager_Tesmo::isPreviewPlaying() const
{
    return {};
}

double ZOR_LevelManager_Tesmo::getPreviewPosition() const
{
    return {};
}

void ZOR_LevelManager_Tesmo::setPreviewEnabled(bool) {}

bool ZOR_LevelManager_Tesmo::isPreviewEnabled() const
{
    return {};
}

void ZOR_LevelManager_Tesmo::mixPreview(juce::AudioBuffer<float>&) {}
