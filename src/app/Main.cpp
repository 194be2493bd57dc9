/*
 * Hands StandaloneFilterApp to JUCE's macro, which defines the program's entry point.
 */
#include "app/StandaloneFilterApp.h"

START_JUCE_APPLICATION(StandaloneFilterApp)
