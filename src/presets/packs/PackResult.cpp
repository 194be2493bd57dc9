/*
 * Turns the outcome of a pack run or a cover change into the notices shown to the user. The
 * failure helpers build on each other: importFailure puts its reason into failureToRetry, which
 * adds the invitation to retry, and failure ends the text with the support contact. The success
 * helper puts the pack's name into the title instead.
 */
#include "presets/packs/PackResult.h"

#include "platform/Links.h"

namespace zor
{
namespace
{
PackMessage failure(const juce::String& text)
{
    // The contact is appended with nothing in between, so each text passed in has to end in words
    // that lead up to it, with a trailing space.
    return {"Oops!", text + supportContact()};
}

PackMessage failureToRetry(const juce::String& text)
{
    return failure(text + " Try again or contact ");
}

PackMessage importFailure(const juce::String& reason = {})
{
    // Without a reason the sentence would keep its trailing space and, with the one that
    // failureToRetry puts first, show two before "Try again".
    return failureToRetry(("We were not able to import the pack. " + reason).trimEnd());
}

/** Said after an import in which presets of the bank kept their names and the pack's came in beside them. */
juce::String renamedPresetsText(int count)
{
    // An empty string leaves the import's own text as it was. Otherwise the text starts with a
    // blank line: a count of 3 adds "3 presets came in under new names" as a paragraph of its own.
    if (count == 0)
        return {};
    if (count == 1)
        return "\n\nOne preset came in under a new name, as the bank already had a different preset of that name.";
    return "\n\n" + juce::String(count) +
           " presets came in under new names, as the bank already had different presets of those names.";
}

PackMessage success(const PackOutcome& outcome, const juce::String& headline, const juce::String& text)
{
    return {" \"" + outcome.packName + "\" " + headline, text};
}
} // namespace

std::vector<PackMessage> messagesFor(const PackOutcome& outcome)
{
    switch (outcome.result)
    {
        case PackResult::imported:
            return {success(outcome, "Pack Imported!",
                            "You can find the sounds in the browser, just click on the tag with the name of the bank" +
                                renamedPresetsText(outcome.renamedPresets))};
        case PackResult::importFailed: return {importFailure()};
        case PackResult::manifestMissing:
            // Two notices in order: the reason first, then the plain failure.
            return {importFailure("Seem's that quarvo_pack.xml is missing."), importFailure()};
        case PackResult::noSampleFolder:
            return {importFailure("Seem's that we couldn't create the sample folder for the pack."), importFailure()};
        case PackResult::twoFilesOfOneName:
            return {importFailure("It holds two different files named \"" + outcome.sharedName +
                                  "\", and we can't tell which one is meant."),
                    importFailure()};

        case PackResult::exported:
            return {success(outcome, "Pack Exported!", "You can find it here: " + outcome.packFile.getFullPathName())};
        case PackResult::packNotWritten:
        case PackResult::noTempFolder:
            return {failureToRetry(
                "We were not able to export the pack. Seem's something is blocking us from writing to the hard-disk.")};
        case PackResult::noPresets: return {failureToRetry("The pack you are exporting contains no presets.")};
        case PackResult::exportStopped:
            return {{"Export Cancelled", "\"" + outcome.packName + "\" was not exported. Nothing was written."}};
        case PackResult::importStopped:
            return {{"Import Cancelled", "The pack was not imported. Nothing of it came into your library."}};

        case PackResult::imageStored:
            return {success(outcome, "Pack Image Updated!",
                            "We've updated the image for the pack, you should see it in the browser now")};
        case PackResult::imageInvalid: return {failureToRetry("The image you selected seems to be invalid.")};
        case PackResult::imageWrongSize:
            // Uses failure and not failureToRetry, since this text already ends with its own
            // "Contact ".
            return {failure("The image you selected is the wrong size. It needs to be an exact square .png or .bmp "
                            "meausring 80px by 80px. Need help? Contact ")};
        case PackResult::imageNotWritten: return {failureToRetry("We were not able to store the image.")};
        // Yields an empty list, so there is nothing to show. The switch has no default, which lets
        // a compiler warn when a new result is not handled.
        case PackResult::noSuchBank: break;
    }
    return {};
}
} // namespace zor
