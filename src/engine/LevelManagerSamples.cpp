/*
 * Connects the voice's sampler, the sample library and the preview player. A sample reaches the
 * voice through setSample, and selectSampleByUuid ends there too after its load. Questions about
 * the current sample are answered from the sampler, not from the manager, so setSample and
 * clearSample bring both in line. Previews go to previewPlayer and leave the voice's sampler as it
 * is; mixPreview adds them to the output at the engine's own rate.
 */
#include "analysis/Notes.h"
#include "engine/LevelManager.h"
#include "library/AudioFiles.h"
#include "library/database/PersistentStore.h"

namespace
{
constexpr double kCurrentSamplePreviewSeconds = 2.0;

/** What every question about the root gets while there is no sample. */
constexpr int kNoSampleAnswer = 1;
} // namespace

bool ZOR_LevelManager_Tesmo::setSample(std::shared_ptr<ZOR_Sample> sample, bool notify)
{
    // A null sample, such as a failed load in selectSampleByUuid, leaves the sampler as it was and
    // sends no message.
    if (sample == nullptr)
        return false;

    sample->buildShiftedAnalyses();
    if (sample != sampleManager.getCurrentSample())
        sampleManager.setCurrentSample(sample);

    // The uuid is copied first, because the move below leaves the pointer empty.
    const auto uuid = sample->getDescriptor().uuid;
    voice.sampler.setSample(std::move(sample));
    // The message goes out either way and notify only picks the send mode, whereas clearSample
    // without notify sends nothing.
    sendMessage({MessageType::sampleAssigned, {uuid}}, notify ? SendMode::postToBoth : SendMode::now);
    return true;
}

bool ZOR_LevelManager_Tesmo::selectSampleByUuid(const juce::String& uuid, int midiNote, bool notify)
{
    // Kept before the load, so that createSampleXml still has the requested note when the sample
    // turns out to be missing.
    requestedRootNote = midiNote;
    auto sample = sampleManager.loadSampleByUuid(uuid);
    if (sample != nullptr && midiNote != kStoredRootNote)
        sample->setRootNote(midiNote);
    return setSample(std::move(sample), notify);
}

void ZOR_LevelManager_Tesmo::clearSample(bool notify)
{
    voice.sampler.setSample(nullptr);
    sampleManager.setCurrentSample(nullptr);
    if (notify)
        sendMessage({MessageType::sampleCleared}, SendMode::now);
}

bool ZOR_LevelManager_Tesmo::hasSample() const
{
    return getCurrentSample() != nullptr;
}

std::shared_ptr<ZOR_Sample> ZOR_LevelManager_Tesmo::getCurrentSample() const
{
    return voice.sampler.getSample();
}

std::unique_ptr<juce::XmlElement> ZOR_LevelManager_Tesmo::createSampleXml() const
{
    // A sample that is missing stays in the sound: its disk may only be unplugged.
    const auto sample = getCurrentSample();
    const auto missingUuid = sampleManager.getMissingUuid();
    if (sample == nullptr && !missingUuid)
        return nullptr;

    // For a missing sample the name comes from the library's record, but the uuid is the missing
    // one itself and the note is the one last asked for, which may be kStoredRootNote.
    const auto record = sample != nullptr ? sample->getDescriptor() : sampleManager.findSampleByUuid(*missingUuid);
    auto xml = std::make_unique<juce::XmlElement>("sample");
    xml->setAttribute("name", record.name);
    xml->setAttribute("uuid", sample != nullptr ? record.uuid : *missingUuid);
    xml->setAttribute("note", sample != nullptr ? sample->getRootNote() : requestedRootNote.load());
    return xml;
}

float ZOR_LevelManager_Tesmo::getSamplerPlayPosition() const
{
    // The position reads 0 between sounds, whatever the sampler last reached.
    return sounding && hasSample() ? voice.sampler.getPlayPosition() : 0.0f;
}

void ZOR_LevelManager_Tesmo::setRootNote(int pitchClass, int octave)
{
    if (const auto sample = getCurrentSample())
        sample->setRootNote(zor::noteFrom(pitchClass, octave));
}

int ZOR_LevelManager_Tesmo::getRootMidiNote() const
{
    const auto sample = getCurrentSample();
    return sample != nullptr ? sample->getRootNote() : kNoSampleAnswer;
}

float ZOR_LevelManager_Tesmo::getCurrentSamplePitch() const
{
    const auto sample = getCurrentSample();
    return static_cast<float>(sample != nullptr ? sample->getDescriptor().detectedPitch : kNoSampleAnswer);
}

ZOR_SampleManager& ZOR_LevelManager_Tesmo::getSampleManager()
{
    return sampleManager;
}

std::vector<std::shared_ptr<ZOR_Sample>> ZOR_LevelManager_Tesmo::addSampleFiles(const juce::StringArray& paths,
                                                                                bool selectFirst)
{
    auto added = sampleManager.addSamplesFromFiles(paths);
    // The whole list is returned, but selectFirst makes just its first sample current, and that in
    // the manager: the sampler is not touched here.
    if (selectFirst && !added.empty())
        sampleManager.setCurrentSample(added.front());
    return added;
}

ZOR_SampleDescriptor ZOR_LevelManager_Tesmo::findSampleByUuid(const juce::String& uuid) const
{
    return sampleManager.findSampleByUuid(uuid);
}

juce::StringArray ZOR_LevelManager_Tesmo::getTagNames() const
{
    return ZOR_PersistentStore::getInstance()->getTagNames();
}

void ZOR_LevelManager_Tesmo::previewSampleFile(const juce::File& file, double seconds)
{
    const auto reader = zor::openAudioFile(file);
    if (reader == nullptr)
        return;

    // Zero or negative seconds ask for as much as kLongestSeconds allows.
    const double duration =
        seconds > 0.0 ? std::min(seconds, ZOR_Sample::kLongestSeconds) : ZOR_Sample::kLongestSeconds;
    // The length is limited as a 64-bit number before it is narrowed to int. With a duration of 3
    // seconds, a file at 44100 Hz gives at most 132300 frames, and a shorter file gives all it
    // has.
    const auto length = std::min(reader->lengthInSamples, static_cast<juce::int64>(reader->sampleRate * duration));
    previewPlayer.play(zor::readAudioFrames(*reader, static_cast<int>(length)), reader->sampleRate, duration);
}

void ZOR_LevelManager_Tesmo::previewCurrentSample()
{
    // The preview's switch is asked here, since play does not look at it.
    if (const auto sample = getCurrentSample(); sample != nullptr && previewPlayer.isEnabled())
        previewPlayer.play(sample->audio, sample->sampleRate, kCurrentSamplePreviewSeconds);
}

void ZOR_LevelManager_Tesmo::stopPreview()
{
    previewPlayer.stop();
}

bool ZOR_LevelManager_Tesmo::isPreviewPlaying() const
{
    return previewPlayer.isPlaying();
}

double ZOR_LevelManager_Tesmo::getPreviewPosition() const
{
    return previewPlayer.getPositionSeconds();
}

void ZOR_LevelManager_Tesmo::setPreviewEnabled(bool enabled)
{
    previewPlayer.setEnabled(enabled);
}

bool ZOR_LevelManager_Tesmo::isPreviewEnabled() const
{
    return previewPlayer.isEnabled();
}

void ZOR_LevelManager_Tesmo::mixPreview(juce::AudioBuffer<float>& out)
{
    previewPlayer.mixPreview(out, sampleRate);
}
