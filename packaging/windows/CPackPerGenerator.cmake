# Read by cpack once for each generator, with CPACK_GENERATOR naming the one at work: the installer's file
# name says what it is, beside the zip of the same version.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
