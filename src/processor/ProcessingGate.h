#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace zor
{
/** Keeps the audio thread out of the engine while another thread rebuilds its state.

    The framework's own suspension would do that under a lock, and would throw away the MIDI that comes meanwhile.
    With this gate the blocks keep coming, and the audio thread only learns that it may not render them. */
class ProcessingGate
{
public:
    /** Waits for the block that is being rendered. Calls nest. Any thread but the audio thread. */
    void close()
    {
        ++closers;
        while (audioIsInside)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    void open() { --closers; }
    bool isClosed() const { return closers > 0; }

    /** The audio thread holds one for each block, and renders only when it is admitted. */
    class Pass
    {
    public:
        // Each side raises its own flag before it reads the other's, so at least one of them sees the other.
        explicit Pass(ProcessingGate& processingGate) noexcept : gate(processingGate)
        {
            gate.audioIsInside = true;
            admitted = !gate.isClosed();
        }

        ~Pass() { gate.audioIsInside = false; }

        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        bool isAdmitted() const noexcept { return admitted; }

    private:
        ProcessingGate& gate;
        bool admitted;
    };

private:
    std::atomic<int> closers{0};
    std::atomic<bool> audioIsInside{false};
};
} // namespace zor
