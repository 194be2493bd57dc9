#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** Where a system has the JACK library but runs no JACK server, every scan of the audio devices makes the library
    print half a dozen lines to the terminal, which read as a fault. From this call on, its messages are kept here
    instead, until the framework opens a JACK client and gives it a handler of its own. Message thread. */
void keepJackMessages();

/** What the JACK library has said since `keepJackMessages`, each message once, in the order first said. */
juce::StringArray jackMessages();
} // namespace zor
