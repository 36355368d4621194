# Read by cpack before it builds a package (CPACK_PROJECT_CONFIG_FILE in Packaging.cmake).
#
# The Debian package's files and archives carry the time of the changelog's newest entry, taken
# the way Debian's own tools take it, so that the same commit gives the same bytes whenever and
# wherever it is built. A SOURCE_DATE_EPOCH already set wins, as with dpkg-buildpackage.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_RUROZEDI_CHANGELOG} -STimestamp
                    RESULT_VARIABLE result OUTPUT_VARIABLE timestamp ERROR_VARIABLE error
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0 OR NOT timestamp MATCHES "^[0-9]+$")
        message(FATAL_ERROR "dpkg-parsechangelog cannot read the time of the newest entry of "
                            "${CPACK_RUROZEDI_CHANGELOG} (${result}): ${error}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
endif()
