# Run by cpack after it built the Debian packages and before it copies them to the build folder
# (CPACK_POST_BUILD_SCRIPTS in Packaging.cmake).
#
# CPack's DEB generator (CMake 3.25) writes the debug symbols package with an md5sums whose
# lines name the files by their absolute path in the build folder: dpkg cannot verify the
# installed files, lintian calls it an error, and the package differs from folder to folder.
# So the package is made again here with dpkg-deb, under the same name, from the same files and
# control fields, the way debhelper makes one: the md5sums naming the files from the package's
# root, the debug files not executable, and the documentation folder a link to the program's,
# which holds the copyright. dpkg-deb clamps the files' times to SOURCE_DATE_EPOCH and sorts
# them.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed (${result}): ${error}")
    endif()
endfunction()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(ddeb)
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    if(file MATCHES "-dbgsym_[^/]*\\.ddeb$")
        set(ddeb ${file})
    endif()
endforeach()
if(NOT ddeb)
    message(FATAL_ERROR "cpack made no debug symbols package, only: ${CPACK_PACKAGE_FILES}")
endif()

set(root ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-package)
file(REMOVE_RECURSE ${root})
run(dpkg-deb --raw-extract ${ddeb} ${root})

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
set(md5sums)
foreach(file IN LISTS files)
    file(MD5 ${root}/${file} md5)
    string(APPEND md5sums "${md5}  ${file}\n")
    file(CHMOD ${root}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")

file(MAKE_DIRECTORY ${root}/usr/share/doc)
file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)

run(dpkg-deb --root-owner-group -Zgzip --build ${root} ${ddeb}.new)
file(RENAME ${ddeb}.new ${ddeb})
