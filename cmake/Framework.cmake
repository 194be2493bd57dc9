# JUCE, compiled once. Every other target links `framework`, never a JUCE module: a module is a bundle of sources
# that would be compiled again for each target that names it.

find_package(JUCE CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CODECS REQUIRED IMPORTED_TARGET flac vorbisfile vorbisenc vorbis ogg libpng libjpeg zlib)

add_library(framework STATIC)
target_link_libraries(framework
    PRIVATE juce::juce_audio_utils juce::juce_dsp juce::juce_opengl juce::juce_cryptography
    PUBLIC PkgConfig::CODECS)
target_compile_definitions(framework
    PRIVATE
        JUCE_STANDALONE_APPLICATION=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_JACK=1
        JUCE_USE_CURL=0
        JUCE_USE_MP3AUDIOFORMAT=1
        JUCE_WEB_BROWSER=0
    INTERFACE $<TARGET_PROPERTY:framework,COMPILE_DEFINITIONS>)
target_include_directories(framework SYSTEM INTERFACE $<TARGET_PROPERTY:framework,INCLUDE_DIRECTORIES>)
target_compile_options(framework PRIVATE -w)

# The name under which the program appears in a JACK patch bay.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    PROPERTIES COMPILE_DEFINITIONS JUCE_JACK_CLIENT_NAME="Quarvo")

# Its decoders overflow integers on damaged files, which we can neither mend nor suffer from. Memory errors and
# races in the framework are still caught.
if(QUARVO_SANITIZE MATCHES undefined)
    target_compile_options(framework PRIVATE -fno-sanitize=undefined)
endif()
