# kadrix_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI])
# Adds a QtTest executable and registers it with CTest, running on the
# offscreen platform with a Russian UTF-8 locale so that tests see what users see,
# and with settings of its own, so that no test reads what another remembered.
#
# The Windows build runs its tests under Wine (the emulator of
# cmake/KadrixWindows.cmake) and leaves out those that need what only Linux
# has: loop disks and FUSE, another user, the Debian package, small disks,
# pipes, names of raw bytes, a second writer woken through poll(2), xdg-open,
# the settings file (tests/support's POSIX part; Windows keeps settings in
# the registry), or libjpeg-turbo's tools run as references. Their targets stay, unbuilt, so that what the
# test folders say about them still holds.
set(KADRIX_LINUX_ONLY_TESTS test_camera_card test_power_cut test_build_safety test_installed_program
    test_folder_listing test_native_names test_collect_album_folder test_collect_source_folder
    test_unusual_names test_page_writer test_web_copies test_preview_decode test_selection_screen
    test_desktop_opener test_collect_unreadable_photos test_chosen_folder test_scaled_progressive)
function(kadrix_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    if(WIN32 AND name IN_LIST KADRIX_LINUX_ONLY_TESTS)
        add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kadrix_test_support Qt6::Test ${ARG_LIBS})
    if(TARGET kadrix_posix_test_support)
        target_link_libraries(${name} PRIVATE kadrix_posix_test_support)
    endif()
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE kadrix_screens)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=ru_RU.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-settings"
        TIMEOUT 600)
    # Windows keeps the folder chosen last in the user's registry, which all
    # tests under the one Wine prefix share: the screens' tests, which write
    # and read it, run one at a time there.
    if(WIN32 AND ARG_GUI)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
    endif()
endfunction()
