# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (posix thread
# model, so std::thread and std::mutex exist). Programs link statically: they
# need no libstdc++, libgcc or winpthread DLL beside them, only Windows' own.
# Test programs run under wine through tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CHATMOCK_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${CHATMOCK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CHATMOCK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CHATMOCK_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_OBJECT_FORMAT win32)

set(CMAKE_FIND_ROOT_PATH /usr/${CHATMOCK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(CHATMOCK_SOURCE_TOP "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CHATMOCK_SOURCE_TOP}/tools/wine-run.sh")
