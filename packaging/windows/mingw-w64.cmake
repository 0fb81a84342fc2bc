# Cross compilation for 64-bit Windows with Debian's MinGW-w64, POSIX-thread
# variant (the one Qt's threads need). Used for Qt, for libmpg123's CMake-less
# build only through its compiler names, and for tyvarel.exe (through the
# toolchain file Qt installs, which loads this one).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TYVAREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TYVAREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TYVAREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TYVAREL_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TYVAREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
