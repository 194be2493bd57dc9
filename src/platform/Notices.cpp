/*
 * Holds notices in one list until a caller takes them all; duplicates are sought only there, so a
 * notice taken earlier can be posted again.
 */
#include "platform/Notices.h"

#include <mutex>

namespace zor
{
namespace
{
std::mutex lock;
std::vector<Notice> waiting; ///< guarded by `lock`
} // namespace

void postNotice(const Notice& notice)
{
    const std::scoped_lock guard(lock);
    if (std::ranges::find(waiting, notice) == waiting.end())
        waiting.push_back(notice);
}

std::vector<Notice> takeNotices()
{
    const std::scoped_lock guard(lock);
    return std::exchange(waiting, {});
}
} // namespace zor
