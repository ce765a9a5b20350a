# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# threads variant, which std::thread needs). setup/windows.sh passes this
# file with the toolkit's wx-config; ctest runs the programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_HOST})
# The toolkit built for Windows, whose headers FindwxWidgets looks up.
if(wxWidgets_CONFIG_EXECUTABLE)
  get_filename_component(toolkit_bin "${wxWidgets_CONFIG_EXECUTABLE}" DIRECTORY)
  get_filename_component(toolkit_prefix "${toolkit_bin}" DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH ${toolkit_prefix})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
