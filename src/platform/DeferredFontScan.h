#pragma once

namespace zor
{
/** The framework opens every font file on the system before it loads any typeface, even one from memory. That is
    half of the time to the first window, and far more where many fonts are installed. This puts it off until a
    system font is wanted.

    Make it before the first typeface, and while no other thread reads the environment. */
class DeferredFontScan
{
public:
    DeferredFontScan();

    /** Makes the system's fonts known. Only the first call does anything. */
    void finish();

private:
    bool isPending = false;
};
} // namespace zor
