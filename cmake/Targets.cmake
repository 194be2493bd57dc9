# The few shapes of target that the project has.

add_library(quarvo_options INTERFACE)
target_link_libraries(quarvo_options INTERFACE framework)
target_include_directories(quarvo_options INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_options(quarvo_options INTERFACE -Wall -Wextra $<$<BOOL:${QUARVO_WERROR}>:-Werror>)
# g++ 12 raises this one falsely wherever it inlines the framework's ListenerList::call.
target_compile_options(quarvo_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)

# Nothing reads errno or the floating-point flags after arithmetic. Saying so changes no result, and lets loops with
# square roots and comparisons run in vector registers.
target_compile_options(quarvo_options INTERFACE -fno-math-errno -fno-trapping-math)

# One precompiled header for all of our targets. The presets choose clang because it also keeps the header's template
# instances, which g++ makes again for every file: that is one second a file against four.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/Precompiled.cpp" CONTENT "")
add_library(quarvo_precompiled OBJECT "${PROJECT_BINARY_DIR}/Precompiled.cpp")
target_link_libraries(quarvo_precompiled PRIVATE quarvo_options)
set(precompiled_headers <juce_audio_utils/juce_audio_utils.h> <juce_dsp/juce_dsp.h> <span> <variant>)
target_precompile_headers(quarvo_precompiled PRIVATE ${precompiled_headers})

# The precompiled header holds its own path, so it is never taken from the cache, and a checksum stands in for it.
set_target_properties(quarvo_precompiled PROPERTIES CXX_COMPILER_LAUNCHER "")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CMakeFiles/quarvo_precompiled.dir/cmake_pch.hxx.pch.sum"
     CONTENT "${precompiled_headers} ${JUCE_VERSION}")

function(quarvo_configure target)
    target_link_libraries(${target} PUBLIC quarvo_options ${ARGN})
    target_precompile_headers(${target} REUSE_FROM quarvo_precompiled)
endfunction()

# The sources below a folder, without those that are targets of their own: `dsp/models`, `app/rig` and any Main.cpp.
function(quarvo_sources_in folder result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "^${folder}/(models/|rig/|Main\\.cpp)")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quarvo_layer(<folder> <libraries>...): the library of one folder of src/; `ui/main` becomes `quarvo_ui_main`.
function(quarvo_layer folder)
    string(REPLACE "/" "_" target "quarvo_${folder}")
    quarvo_sources_in(${folder} sources)
    if(sources)
        add_library(${target} STATIC ${sources})
        quarvo_configure(${target} ${ARGN})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE quarvo_options ${ARGN})
    endif()
endfunction()

# quarvo_program(<name> SOURCES <files>... LINKS <libraries>...)
function(quarvo_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    add_executable(${name} ${arg_SOURCES})
    quarvo_configure(${name} ${arg_LINKS})
endfunction()
