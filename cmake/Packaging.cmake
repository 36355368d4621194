# Installing the program and packaging it.
#
# The program finds its data in "Resources" inside the parent of the folder that holds the
# executable, so every platform installs the two side by side:
#   Linux    <prefix>/lib/rurozedi/bin/rurozedi and <prefix>/lib/rurozedi/Resources/, with the
#            command <prefix>/bin/rurozedi a link to the executable (the program follows the
#            link to its real place), a desktop entry, AppStream metadata, the icon, the
#            manual page and the changelog
#   macOS    rurozedi.app/Contents/MacOS/rurozedi and the bundle's Contents/Resources/
#   Windows  <prefix>/bin/rurozedi.exe and <prefix>/Resources/
# `cpack` builds a Debian package from the Linux layout, with the libraries it needs found by
# dpkg-shlibdeps, and the program's debug symbols in a package of their own. `scripts/package`
# builds it with Debian's build flags (cmake/DebianBuildFlags.cmake) and checks it with lintian.

include(GNUInstallDirs)

# What is installed has the permissions Debian's rules ask for, whatever the builder's umask:
# folders 0755, as set here, and files 0644 and the program 0755, which install() gives them
# anyway. Otherwise a builder whose files are group-writable (umask 002) gets folders 0775, which
# lintian refuses, in a package with other bytes. CPack's own copy of the installation, which it
# packs, gets the same folders; cmake/DebianPackages.cmake holds the packages to the same rule.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(RUROZEDI_APP_ID org.example.rurozedi)
set(RUROZEDI_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# Qt's German translation, which a bundle carries (src/system/QtTranslationsFolder_bundle.cpp).
set(RUROZEDI_QT_GERMAN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_de.qm)

if(APPLE)
    set_target_properties(rurozedi PROPERTIES
        MACOSX_BUNDLE ON
        MACOSX_BUNDLE_INFO_PLIST ${RUROZEDI_PACKAGING_DIR}/macos/Info.plist.in
        MACOSX_BUNDLE_GUI_IDENTIFIER ${RUROZEDI_APP_ID}
        MACOSX_BUNDLE_BUNDLE_NAME Rurozedi
        MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
        MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
        MACOSX_BUNDLE_COPYRIGHT "© 2023-2026 The Rurozedi developers")
    # The data files travel inside the bundle, in its resources folder.
    target_sources(rurozedi PRIVATE ${RUROZEDI_RESOURCE_FILES})
    set_source_files_properties(${RUROZEDI_RESOURCE_FILES} TARGET_DIRECTORY rurozedi
        PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
    install(TARGETS rurozedi BUNDLE DESTINATION .)
    # Qt's German texts travel with the Qt that the bundle brings along.
    target_sources(rurozedi PRIVATE ${RUROZEDI_QT_GERMAN})
    set_source_files_properties(${RUROZEDI_QT_GERMAN} TARGET_DIRECTORY rurozedi
        PROPERTIES MACOSX_PACKAGE_LOCATION Resources/translations)
elseif(WIN32)
    set_target_properties(rurozedi PROPERTIES WIN32_EXECUTABLE ON)
    install(TARGETS rurozedi RUNTIME DESTINATION bin)
    install(FILES ${RUROZEDI_RESOURCE_FILES} DESTINATION Resources)
else()
    # A private program folder, as other programs keep theirs under /usr/lib.
    set(RUROZEDI_PROGRAM_DIR lib/rurozedi)
    # Qt comes from the system's library folders; the installed program needs no search path.
    set_target_properties(rurozedi PROPERTIES INSTALL_RPATH "")
    install(TARGETS rurozedi RUNTIME DESTINATION ${RUROZEDI_PROGRAM_DIR}/bin)
    install(FILES ${RUROZEDI_RESOURCE_FILES} DESTINATION ${RUROZEDI_PROGRAM_DIR}/Resources)
    # install() copies a link as a link, into a folder it creates with the permissions above.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/bin)
    file(CREATE_LINK ../${RUROZEDI_PROGRAM_DIR}/bin/rurozedi
         ${CMAKE_BINARY_DIR}/packaging/bin/rurozedi SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/bin/rurozedi DESTINATION ${CMAKE_INSTALL_BINDIR})

    install(FILES ${RUROZEDI_PACKAGING_DIR}/rurozedi.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The release of the version being built comes from CMakeLists.txt; earlier ones stay
    # written in the template.
    configure_file(${RUROZEDI_PACKAGING_DIR}/${RUROZEDI_APP_ID}.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/packaging/${RUROZEDI_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${RUROZEDI_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${RUROZEDI_PACKAGING_DIR}/icons/rurozedi.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${RUROZEDI_PACKAGING_DIR}/icons/rurozedi-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME rurozedi.png)
    endforeach()
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
            RENAME copyright)
    # lintian's note on the program's fortified calls is wrong only for a program built with
    # Debian's flags (cmake/DebianBuildFlags.cmake).
    if(RUROZEDI_DEBIAN_BUILDFLAGS)
        install(FILES ${RUROZEDI_PACKAGING_DIR}/rurozedi.lintian-overrides
                DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME rurozedi)
    endif()

    # The manual page and the changelog, compressed as Debian wants them; -n leaves out the
    # file's name and time, so that the same sources give the same bytes. The manual page's
    # heading names the version and its day; the changelog is the history of all versions, so
    # its newest entry is checked instead.
    file(STRINGS ${RUROZEDI_PACKAGING_DIR}/changelog newest LIMIT_COUNT 1)
    if(NOT newest MATCHES "^rurozedi \\(${PROJECT_VERSION}\\) ")
        message(FATAL_ERROR "packaging/changelog: the newest entry is not for version "
                            "${PROJECT_VERSION}: ${newest}")
    endif()
    configure_file(${RUROZEDI_PACKAGING_DIR}/rurozedi.1.in
                   ${CMAKE_BINARY_DIR}/packaging/sources/rurozedi.1 @ONLY)
    configure_file(${RUROZEDI_PACKAGING_DIR}/changelog
                   ${CMAKE_BINARY_DIR}/packaging/sources/changelog COPYONLY)
    find_program(RUROZEDI_GZIP gzip REQUIRED)
    set(RUROZEDI_DOCS)
    foreach(doc rurozedi.1 changelog)
        set(compressed ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/packaging/sources/${doc}
                    ${CMAKE_BINARY_DIR}/packaging/${doc}
            COMMAND ${RUROZEDI_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${doc}
            DEPENDS ${CMAKE_BINARY_DIR}/packaging/sources/${doc} VERBATIM)
        list(APPEND RUROZEDI_DOCS ${compressed})
    endforeach()
    add_custom_target(rurozedi_docs ALL DEPENDS ${RUROZEDI_DOCS})
    add_dependencies(rurozedi rurozedi_docs)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/rurozedi.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME rurozedi)
set(CPACK_PACKAGE_VENDOR "The Rurozedi developers")
set(CPACK_PACKAGE_CONTACT "The Rurozedi developers <rurozedi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Losung und Lehrtext der Herrnhuter Brüdergemeine für jeden Tag")
set(CPACK_PACKAGE_HOMEPAGE_URL https://rurozedi.example.org)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
    # Instead of stripping the program as it is installed, the DEB generator strips it and keeps
    # what it takes away in the package rurozedi-dbgsym (rurozedi-dbgsym_<version>_<arch>.ddeb),
    # as /usr/lib/debug/.build-id/<xx>/<rest of the build ID>.debug, where gdb and coredumpctl
    # find it.
    set(CPACK_STRIP_FILES OFF)
    set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
    # Both packages come from the one source, so the debug package's documentation folder may
    # be a link to the program's (cmake/DebianPackages.cmake, which mends CPack's).
    set(CPACK_DEBIAN_PACKAGE_SOURCE rurozedi)
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianPackages.cmake)
    # The files in the package carry the time of the changelog's newest entry instead of the
    # time of the build (cmake/CPackProjectConfig.cmake), so that the same sources give the
    # same package.
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/CPackProjectConfig.cmake)
    set(CPACK_RUROZEDI_CHANGELOG ${RUROZEDI_PACKAGING_DIR}/changelog)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION misc)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Lines of at most 80 characters, as Debian asks.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Zeigt für einen Tag die Losung und den Lehrtext mit ihren Bibelstellen.\n"
        "Man blättert tageweise vor und zurück, stellt die Textgröße ein und kopiert\n"
        "den Tag in die Zwischenablage. Die Oberfläche ist deutsch.")
    string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
    # dpkg-shlibdeps finds the Qt libraries; the window itself needs Qt's plugins for X11
    # (qt6-qpa-plugins) and Wayland (qt6-wayland), which no library links. "Info" hands the
    # information page to the browser through xdg-open.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n")
    # Qt's German texts (qt6-translations-l10n, above) name the keys in tool tips and menus and
    # fill the context menu; without them these would be English.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
include(CPack)
