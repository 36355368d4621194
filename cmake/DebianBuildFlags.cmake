# The compiler and linker flags Debian builds every package with, for the build that makes the
# Debian package (scripts/package). The developer's and the test builds keep their own flags.
#
# dpkg-buildflags with all hardening features gives the stack protector, _FORTIFY_SOURCE=2 (in
# CPPFLAGS, which CMake does not read itself), format checks, full RELRO with BIND_NOW, and -g, so
# that the debug symbols can go into their own package. The paths of the source and the build
# folder are written as "." and "build" into the debug information and the file names the
# program knows, so that builds in different folders give the same bytes; gdb finds the sources
# with `directory <sources>`.
option(RUROZEDI_DEBIAN_BUILDFLAGS "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(RUROZEDI_DEBIAN_BUILDFLAGS)
    find_program(RUROZEDI_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${RUROZEDI_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            RESULT_VARIABLE result OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${result})")
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(debian_${kind} ${flags})
    endforeach()
    add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS}
                        -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
    add_link_options(${debian_LDFLAGS})
    # moc's files name the headers they include by their place in the include path
    # ("window/Window1.h") instead of by the way from the build folder to the sources.
    set(CMAKE_AUTOMOC_PATH_PREFIX ON)
    string(REPLACE ";" " " shown "${debian_CPPFLAGS};${debian_CXXFLAGS};${debian_LDFLAGS}")
    message(STATUS "Debian's build flags: ${shown}")
endif()
