#include "support/Sandbox.h"

#include "platform/Notices.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace juce
{
// With modal loops off, the framework has no public way to deliver a single message.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// libsndfile forgets a few kilobytes whenever it refuses a damaged Ogg header.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:vorbis_info_init\nleak:vorbis_comment_init";
}

namespace test
{
namespace
{
juce::File scratchFolder;

void setFolderVariable(const char* name, const juce::File& folder)
{
    ::setenv(name, folder.getFullPathName().toRawUTF8(), 1);
}

/** Gives or takes back the calling thread's right to write where the modes of a file forbid it. */
void mayOverrideModes(bool mayOverride)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
    if (::syscall(SYS_capget, &header, data.data()) != 0)
        return;

    auto& set = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)];
    const auto bit = static_cast<__u32>(CAP_TO_MASK(CAP_DAC_OVERRIDE));
    set.effective = mayOverride ? set.effective | (set.permitted & bit) : set.effective & ~bit;
    ::syscall(SYS_capset, &header, data.data());
}

void setWritable(const juce::File& folder, bool writable)
{
    namespace fs = std::filesystem;
    const auto change = [&](const fs::path& path)
    {
        std::error_code ignored;
        fs::permissions(path,
                        writable ? fs::perms::owner_write
                                 : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove, ignored);
    };
    const fs::path root(folder.getFullPathName().toStdString());
    change(root);
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
        change(entry.path());
}

void limitFileSize(std::optional<rlim_t> maxBytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = maxBytes.value_or(limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
} // namespace

Sandbox::Sandbox()
{
    // Taken before the first sandbox points it into itself.
    static const auto systemTemporaryFolder = std::filesystem::temp_directory_path();
    auto pattern = (systemTemporaryFolder / "quarvo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();

    root = juce::File(pattern);
    scratchFolder = root.getChildFile("scratch");
    useHome(root.getChildFile("home"));
    const auto temporary = root.getChildFile("tmp");
    temporary.createDirectory();
    setFolderVariable("TMPDIR", temporary);
    // Unset, the framework would try display 0, which may be the server of a test running beside this one; a name
    // without a display number is refused at once.
    ::setenv("DISPLAY", "none", 1);
    framework.emplace();
}

Sandbox::~Sandbox()
{
    framework.reset();
    std::ignore = zor::takeNotices(); // each test hears only its own
    std::error_code ignored;
    std::filesystem::remove_all(root.getFullPathName().toStdString(), ignored);
}

juce::File scratchFile(const juce::String& relativePath)
{
    const juce::File file(scratchFolder.getFullPathName() + "/" + relativePath);
    file.getParentDirectory().createDirectory();
    return file;
}

void useHome(const juce::File& home)
{
    home.createDirectory();
    setFolderVariable("HOME", home);
    setFolderVariable("XDG_DATA_HOME", home.getChildFile(".local/share"));
    setFolderVariable("XDG_CONFIG_HOME", home.getChildFile(".config"));
}

void pumpMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

bool pumpOneMessage()
{
    return juce::dispatchNextMessageOnSystemQueue(true);
}

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ReadOnlyFolder::ReadOnlyFolder(const juce::File& readOnly) : folder(readOnly)
{
    setWritable(folder, false);
    mayOverrideModes(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    mayOverrideModes(true);
    setWritable(folder, true);
}

FullDisk::FullDisk(size_t maxBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(maxBytes);
}

FullDisk::~FullDisk()
{
    limitFileSize(std::nullopt);
}
} // namespace test
