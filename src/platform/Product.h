#pragma once

namespace zor
{
inline constexpr auto kProductName = "Quarvo";
inline constexpr auto kProductVersion = "1.2.0"; // the build takes its version from this line
} // namespace zor
