# The core library's sources, relative to src/: logic without widgets (the program's ending,
# date texts, calendar steps, the data file reader, the copy text and the preferences line). The
# program builds rurozedi_core from them, and the fuzz targets (fuzz/, a project of its own built
# with clang) their instrumented copy.
set(RUROZEDI_CORE_SOURCES
    app/Ending.cpp app/Ending.h
    calendar/DateText.cpp calendar/DateText.h
    calendar/DaySteps.cpp calendar/DaySteps.h
    data/FileError.cpp data/FileError.h
    data/SystemFile.h
    data/MacRoman.cpp data/MacRoman.h
    data/Record.cpp data/Record.h
    data/Ansage.cpp data/Ansage.h
    data/DataFile.cpp data/DataFile.h
    prefs/PrefsLine.cpp prefs/PrefsLine.h
    prefs/PrefsFile.cpp prefs/PrefsFile.h
    prefs/PrefsState.cpp prefs/PrefsState.h
    prefs/XdgFolder.cpp prefs/XdgFolder.h
)
# What the disk says of a write, where the system's error codes and fsync are at hand.
if(UNIX)
    list(APPEND RUROZEDI_CORE_SOURCES data/SystemFile_unix.cpp)
else()
    list(APPEND RUROZEDI_CORE_SOURCES data/SystemFile_other.cpp)
endif()
