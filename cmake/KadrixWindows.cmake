# The Windows program keeps everything in its own folder: the executable, its
# libraries and plugins, and the button pictures, which the program finds
# beside itself.
# (Qt's packages have set the cache entry already, so this one shadows it.)
set(CMAKE_INSTALL_BINDIR .)
# The program's folder as a user gets it (target kadrix_deploy) and its
# installer (target kadrix_installer).
set(KADRIX_DEPLOY_FOLDER ${CMAKE_BINARY_DIR}/deploy)
set(KADRIX_INSTALLER ${CMAKE_BINARY_DIR}/KADRIX-${PROJECT_VERSION}-setup.exe)

# Folders that hold the DLLs of the cross-built libraries and of the MinGW
# runtime: the deployed folder takes them from there, and Wine finds them
# there when the tests run.
set(KADRIX_WINDOWS_DLL_FOLDERS)
foreach(prefix ${KADRIX_WINDOWS_PREFIXES})
    list(APPEND KADRIX_WINDOWS_DLL_FOLDERS ${prefix}/bin ${prefix}/lib)
endforeach()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE threads OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(runtime ${runtime} DIRECTORY)
get_filename_component(threads ${threads} DIRECTORY)
get_filename_component(threads ${threads} REALPATH)
list(APPEND KADRIX_WINDOWS_DLL_FOLDERS ${runtime} ${threads})

if(CMAKE_CROSSCOMPILING)
    # Tests run under Wine, in a Wine prefix kept outside the build folder.
    set(KADRIX_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine"
        CACHE PATH "Wine prefix (its C: drive and registry) in which the tests run")
    set(KADRIX_WINE_PATH)
    foreach(folder ${KADRIX_WINDOWS_DLL_FOLDERS})
        string(REPLACE "/" "\\" folder "Z:${folder}")
        list(APPEND KADRIX_WINE_PATH "${folder}")
    endforeach()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine_run.sh @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine_run.sh)
endif()
