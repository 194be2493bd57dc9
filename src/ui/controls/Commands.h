#pragma once

/** The action strings with which panels ask the main window to show and hide its overlays. */
namespace zor::command
{
inline constexpr auto kShowWelcomePanel = "show welcome panel";
inline constexpr auto kShowPresetBrowser = "show preset browser";
inline constexpr auto kHidePresetBrowser = "hide preset browser";
inline constexpr auto kShowSaveAsDialog = "show saveas dialog";
inline constexpr auto kShowSaveSampleToFactory = "show save sample to factory";
inline constexpr auto kHidePanel = "hide panel";
} // namespace zor::command
