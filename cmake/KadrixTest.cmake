# kadrix_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI])
# Adds a QtTest executable and registers it with CTest, running on the
# offscreen platform with a Russian UTF-8 locale so that tests see what users see,
# and with settings of its own, so that no test reads what another remembered.
function(kadrix_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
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
