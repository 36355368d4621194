# Run by cpack after it built the Debian packages and before it copies them to the build folder
# (CPACK_POST_BUILD_SCRIPTS in Packaging.cmake).
#
# Both packages are made again here with dpkg-deb, under the same names, from the same files and
# control fields, the way debhelper makes them, because CPack's DEB generator (CMake 3.25) leaves
# two faults:
# - The archive around control.tar and data.tar gives its members the permissions that the
#   builder's umask gave CPack's working files (0664 under umask 002), so that the bytes of the
#   package depend on who builds it. dpkg-deb writes them as 0644 always.
# - The debug symbols package's md5sums names the files by their absolute path in the build
#   folder: dpkg cannot verify the installed files, lintian calls it an error, and the package
#   differs from folder to folder. Here its md5sums names them from the package's root, its
#   debug files are not executable, and its documentation folder is a link to the program's,
#   which holds the copyright.
# dpkg-deb takes the permissions from the folder it packs, so they are set here as Debian's rules
# ask, whatever the builder's umask: folders and what the owner may execute 0755, other files
# 0644. It clamps the files' times to SOURCE_DATE_EPOCH and sorts them.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed (${result}): ${error}")
    endif()
endfunction()

# The debug symbols package's md5sums, debug files and documentation folder, as above.
function(mend_debug_symbols_package root)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
    set(md5sums)
    foreach(file IN LISTS files)
        file(MD5 ${root}/${file} md5)
        string(APPEND md5sums "${md5}  ${file}\n")
        file(CHMOD ${root}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")

    file(MAKE_DIRECTORY ${root}/usr/share/doc)
    file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym
         SYMBOLIC)
endfunction()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(debug_symbols_package)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    set(root ${CPACK_TOPLEVEL_DIRECTORY}/dpkg-deb/${name})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}/dpkg-deb)
    run(dpkg-deb --raw-extract ${package} ${root})
    if(name MATCHES "-dbgsym_[^/]*\\.ddeb$")
        set(debug_symbols_package ${package})
        mend_debug_symbols_package(${root})
    endif()
    # X: execute and search only for folders and what may be executed already; chmod leaves the
    # links alone. A folder inherits the set-group-ID bit of a shared parent folder.
    run(chmod -R u=rwX,go=rX,ug-s ${root})
    run(dpkg-deb --root-owner-group -Zgzip --build ${root} ${package}.new)
    file(RENAME ${package}.new ${package})
endforeach()
if(NOT debug_symbols_package)
    message(FATAL_ERROR "cpack made no debug symbols package, only: ${CPACK_PACKAGE_FILES}")
endif()
