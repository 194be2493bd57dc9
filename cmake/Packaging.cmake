# What `cmake --install` puts in place, and the .deb that `cpack` makes of it.

# The program finds its guide from its own place, at ../share/quarvo/guide.
install(TARGETS quarvo RUNTIME DESTINATION bin)
install(DIRECTORY docs/guide DESTINATION share/quarvo)
install(FILES resources/quarvo.desktop DESTINATION share/applications)
install(FILES resources/artwork/application_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME quarvo.svg)

install(FILES resources/NOTICES DESTINATION share/doc/quarvo RENAME copyright)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION share/quarvo/licences)
foreach(package juce-modules-source libstb-dev fonts-manrope fonts-bebas-neue)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/quarvo/licences RENAME ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvo)
set(CPACK_PACKAGE_CONTACT "ZOR" CACHE STRING "The maintainer of the package")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A one-voice bass instrument with a sample library, presets, packs and a note recorder.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The framework loads these while it runs, so no tool can see that they are needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2-plugins, xdg-utils, zenity")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd")
include(CPack)
