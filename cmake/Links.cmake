# Every web address of the program, and the support contact. A packager sets them when configuring, as in
# -DQUARVO_LINK_PACKS=<address>; one that is left empty opens its page of the user guide.

set(QUARVO_SUPPORT_CONTACT "" CACHE STRING "Ends the error messages; the support link when empty")

function(quarvo_link name guide_page)
    set(QUARVO_LINK_${name} "" CACHE STRING "Opens ${guide_page} of the user guide when empty")
    set(link_rows "${link_rows}    {\"${QUARVO_LINK_${name}}\", \"${guide_page}\"},\n" PARENT_SCOPE)
endfunction()

# In the order of `Link`.
quarvo_link(HOME         index.html)
quarvo_link(PACKS        presets.html)
quarvo_link(PACK_HELP    presets.html)
quarvo_link(WALK_THROUGH first-steps.html)
quarvo_link(TUTORIAL     sampler.html)
quarvo_link(QUICK_TIPS   tips.html)
quarvo_link(BLOG         index.html)
quarvo_link(COMMUNITY    support.html)
quarvo_link(SUPPORT      support.html)

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/LinkTable.h" @ONLY CONTENT [[
#pragma once

inline constexpr struct { const char* address; const char* guidePage; } kLinkTable[] = {
@link_rows@};
inline constexpr auto kSupportContact = "@QUARVO_SUPPORT_CONTACT@";
]])

file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/share/quarvo")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/docs/guide" "${PROJECT_BINARY_DIR}/share/quarvo/guide" SYMBOLIC)
