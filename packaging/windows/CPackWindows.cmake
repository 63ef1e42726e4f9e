# CPack settings for the Windows packages: `cpack` in the build folder makes the zip,
# orvane-<version>-windows-x64.zip (the game in a folder of that name), and the installer,
# orvane-<version>-windows-x64-setup.exe, from our own NSIS template (NSIS.template.in beside this file),
# which installs per user without administrator rights or for all users, as the player chooses.
#
# Include this inside if(WIN32), after every install() rule and after the project's own CPACK_ settings,
# just before include(CPack): it overrides the settings that differ for Windows (generator, install
# prefix, package file name).
#
# It expects:
#   PROJECT_VERSION     the version shown to the player and in the file name, as it is ("0.1" stays "0.1")
#   CPACK_PACKAGE_NAME  the lower-case name of the package files ("orvane")
#   ORVANE_ICON_FILE    absolute path of the game's .ico: the installer's, the uninstaller's and the
#                       Start-menu shortcut's icon (installed as <INSTDIR>\orvane.ico)
# and may be given:
#   ORVANE_INSTALLER_SIDEBAR  absolute path of a 164 x 314 BMP for the side of the welcome and finish
#                             pages, in place of NSIS's own picture
# and install() rules that lay the game out flat, as the installed game expects it:
#   orvane.exe and its DLLs at the top (DESTINATION .), data/ and licenses/ beside them.
# The uninstaller is <INSTDIR>\Uninstall.exe: the game takes its presence as the sign of an installed copy.
#
# Command line of the installer: /S (silent), /CurrentUser or /AllUsers, /D=<folder> (last, unquoted).
# Of the uninstaller: /S (silent; keeps the player's settings).

if(NOT DEFINED PROJECT_VERSION OR PROJECT_VERSION STREQUAL "")
    message(FATAL_ERROR "CPackWindows.cmake needs PROJECT_VERSION: give project() a VERSION")
endif()
if(NOT CPACK_PACKAGE_NAME)
    message(FATAL_ERROR "CPackWindows.cmake needs CPACK_PACKAGE_NAME")
endif()
if(NOT ORVANE_ICON_FILE OR NOT IS_ABSOLUTE "${ORVANE_ICON_FILE}" OR NOT EXISTS "${ORVANE_ICON_FILE}")
    message(FATAL_ERROR "CPackWindows.cmake needs ORVANE_ICON_FILE, the absolute path of an existing .ico "
                        "(now \"${ORVANE_ICON_FILE}\")")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64")
# Read by cpack for each generator in turn: it adds "-setup" to the installer's name.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackPerGenerator.cmake")
# The Debian package installs under /usr; the installer takes the tree as the install rules lay it out.
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_VENDOR "Orvane developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Orvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Orvane)
set(CPACK_NSIS_PACKAGE_NAME Orvane)
set(CPACK_NSIS_DISPLAY_NAME Orvane)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Everything the install rules name, whatever their components: our template has one section, no
# components page.
set(CPACK_MONOLITHIC_INSTALL ON)
# A warning from makensis (an unknown define, a missing file) fails the package, as compiler warnings do.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -WX)

# Our template in place of CMake's, which always asks for administrator rights and knows no per-user mode.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR};${CMAKE_MODULE_PATH}")

# CPack hands the template only CPACK_ variables.
set(CPACK_ORVANE_VERSION "${PROJECT_VERSION}")
set(CPACK_ORVANE_ICON_FILE "${ORVANE_ICON_FILE}")
if(ORVANE_INSTALLER_SIDEBAR)
    if(NOT IS_ABSOLUTE "${ORVANE_INSTALLER_SIDEBAR}" OR NOT EXISTS "${ORVANE_INSTALLER_SIDEBAR}")
        message(FATAL_ERROR "ORVANE_INSTALLER_SIDEBAR is not the absolute path of an existing .bmp "
                            "(\"${ORVANE_INSTALLER_SIDEBAR}\")")
    endif()
    set(CPACK_ORVANE_SIDEBAR_BITMAP "${ORVANE_INSTALLER_SIDEBAR}")
else()
    set(CPACK_ORVANE_SIDEBAR_BITMAP "")
endif()
# Windows' file version has four numbers: 0.1 is 0.1.0.0 there.
set(_orvane_file_version "")
foreach(_part IN ITEMS MAJOR MINOR PATCH TWEAK)
    set(_number "${PROJECT_VERSION_${_part}}")
    if(_number STREQUAL "")
        set(_number 0)
    endif()
    list(APPEND _orvane_file_version "${_number}")
endforeach()
list(JOIN _orvane_file_version "." CPACK_ORVANE_FILE_VERSION)
unset(_orvane_file_version)
unset(_number)
unset(_part)
