# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model packages
# g++-mingw-w64-x86-64-posix and gcc-mingw-w64-x86-64-posix).
#
# Variables a project passes on the command line:
#   ORVANE_WINDOWS_DEPS  The prefix holding the Windows libraries, the last line that
#                        tools/windows/build-deps.sh prints. Libraries, headers, CMake packages and
#                        pkg-config files are searched there and in the MinGW sysroot, nowhere else;
#                        programs come from the host. Falls back to the environment variable of the
#                        same name.
#   ORVANE_WINDOWS_STATIC_RUNTIME  ON (the default) links executables with -static: libgcc, libstdc++
#                        and winpthread go into the .exe, which then imports only Windows system DLLs.
#
# For example:
#   cmake -S . -B build/windows-release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DORVANE_WINDOWS_DEPS="$(tools/windows/build-deps.sh | tail -n 1)"
#
# CMake reads this file again for every try_compile, where only the variables listed in
# CMAKE_TRY_COMPILE_PLATFORM_VARIABLES survive: the two above are listed there.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANE_MINGW_TARGET x86_64-w64-mingw32)
set(ORVANE_MINGW_SYSROOT /usr/${ORVANE_MINGW_TARGET})

# The -posix compilers: their libstdc++ has std::thread and std::mutex (on winpthread); the -win32
# ones do not.
set(CMAKE_C_COMPILER ${ORVANE_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANE_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANE_MINGW_TARGET}-windres)

if(NOT DEFINED ORVANE_WINDOWS_DEPS AND DEFINED ENV{ORVANE_WINDOWS_DEPS})
    set(ORVANE_WINDOWS_DEPS "$ENV{ORVANE_WINDOWS_DEPS}")
endif()
if(NOT DEFINED ORVANE_WINDOWS_STATIC_RUNTIME)
    set(ORVANE_WINDOWS_STATIC_RUNTIME ON)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANE_WINDOWS_DEPS ORVANE_WINDOWS_STATIC_RUNTIME)

# The deps prefix comes first so that its libraries win over anything of the same name in the
# sysroot (Debian's libz-mingw-w64, for one, puts a zlib1.dll there).
set(CMAKE_FIND_ROOT_PATH ${ORVANE_WINDOWS_DEPS} ${ORVANE_MINGW_SYSROOT})
if(ORVANE_WINDOWS_DEPS)
    list(PREPEND CMAKE_PREFIX_PATH "${ORVANE_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config is a host program: without this it would hand out the host's Linux libraries.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "${ORVANE_MINGW_SYSROOT}/lib/pkgconfig")
if(ORVANE_WINDOWS_DEPS)
    set(ENV{PKG_CONFIG_LIBDIR} "${ORVANE_WINDOWS_DEPS}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()

# -static rather than -static-libgcc -static-libstdc++ alone: the POSIX thread model's libstdc++ needs
# winpthread, whose DLL those two flags would still import. Windows' own libraries are import
# libraries either way, so system DLLs stay DLLs.
if(ORVANE_WINDOWS_STATIC_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
    set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
    set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
endif()
