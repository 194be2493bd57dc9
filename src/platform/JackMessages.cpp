#include "platform/JackMessages.h"

#include <dlfcn.h>

#include <mutex>

namespace zor
{
namespace
{
using MessageHandler = void (*)(const char*);
using SetHandler = void (*)(MessageHandler);

constexpr int kMostMessages = 16; // a scan says six

std::mutex messagesLock;
juce::StringArray messages;

void keep(const char* message)
{
    const std::scoped_lock lock(messagesLock);
    if (messages.size() < kMostMessages)
        messages.addIfNotAlreadyThere(juce::String::fromUTF8(message).trimEnd());
}

void ignore(const char*) {}

void install(void* library, const char* setterName, MessageHandler handler)
{
    if (auto* setter = reinterpret_cast<SetHandler>(::dlsym(library, setterName)))
        setter(handler);
}
} // namespace

void keepJackMessages()
{
    // The same library that the framework opens later, by the same name; the handle stays open for good, as theirs.
    auto* library = ::dlopen("libjack.so.0", RTLD_LAZY);
    if (library == nullptr)
        library = ::dlopen("libjack.so", RTLD_LAZY);
    if (library == nullptr)
        return;

    install(library, "jack_set_error_function", keep);
    install(library, "jack_set_info_function", ignore);
}

juce::StringArray jackMessages()
{
    const std::scoped_lock lock(messagesLock);
    return messages;
}
} // namespace zor
