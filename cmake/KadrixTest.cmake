# kadrix_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI])
# Adds a QtTest executable and registers it with CTest, running on the
# offscreen platform with a Russian UTF-8 locale so that tests see what users see,
# and with settings of its own, so that no test reads what another remembered.
#
# The Windows build runs its tests under Wine (the emulator of
# cmake/KadrixWindows.cmake) and leaves out those that need what only Linux
# has: loop disks and FUSE, another user, the Debian package. Their targets
# stay, unbuilt, so that what the test folders say about them still holds.
set(KADRIX_LINUX_ONLY_TESTS test_camera_card test_power_cut test_build_safety test_installed_program)
function(kadrix_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    if(WIN32 AND name IN_LIST KADRIX_LINUX_ONLY_TESTS)
        add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kadrix_test_support Qt6::Test ${ARG_LIBS})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE kadrix_screens)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=ru_RU.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-settings"
        TIMEOUT 600)
endfunction()
