# The Windows program as one folder: unpacked anywhere it starts, and the installer installs the
# same folder. scripts/windows/package.sh installs it with cmake --install, then zips it and
# builds the installer (dist/windows/installer.nsi).
set(PITWRIGHT_QT_DLLS Core Gui Widgets OpenGL OpenGLWidgets)
get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _qt_core_dll)
    get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(PITWRIGHT_QT_BIN ${_qt_core_dll} DIRECTORY)
get_filename_component(PITWRIGHT_QT_PLUGINS ${PITWRIGHT_QT_BIN}/../plugins ABSOLUTE)
# The MinGW runtime beside the compiler (libstdc++, libgcc) and beside its libraries (winpthread).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE _winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${_winpthread})
    set(_winpthread /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
endif()
set(PITWRIGHT_RUNTIME_DLLS ${_libstdcxx} ${_libgcc} ${_winpthread})

install(TARGETS pitwright pitwright_console RUNTIME DESTINATION .)
foreach(module ${PITWRIGHT_QT_DLLS})
    install(FILES ${PITWRIGHT_QT_BIN}/Qt6${module}.dll DESTINATION .)
endforeach()
install(FILES ${PITWRIGHT_RUNTIME_DLLS} DESTINATION .)
install(FILES ${PITWRIGHT_QT_PLUGINS}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${PITWRIGHT_QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION styles)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/CamTextures DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/dist/windows/pitwright.ico DESTINATION .)

# Licences: ours, and those of the libraries shipped beside the program. The MinGW runtime's are
# the copyright files of the Debian packages its DLLs come from (the GCC runtime's holds the GCC
# Runtime Library Exception, winpthreads' its own licence).
function(pitwright_debian_copyright dll out)
    # dpkg knows a file by its path without ".." or links.
    get_filename_component(dll ${dll} REALPATH)
    execute_process(COMMAND dpkg-query -S ${dll} OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT status EQUAL 0 OR NOT EXISTS ${copyright})
        message(FATAL_ERROR "no Debian copyright file for ${dll}")
    endif()
    install(FILES ${copyright} DESTINATION licenses RENAME ${package}.txt)
    set(${out} ${package}.txt PARENT_SCOPE)
endfunction()
pitwright_debian_copyright(${_libstdcxx} PITWRIGHT_GCC_RUNTIME_LICENCE)
pitwright_debian_copyright(${_winpthread} PITWRIGHT_WINPTHREADS_LICENCE)
set(PITWRIGHT_QT_VERSION ${Qt6Core_VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" PITWRIGHT_QT_MINOR ${Qt6Core_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/NOTICE.txt.in NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICE.txt DESTINATION .)
# Windows' line ends, for every editor and the installer's licence page.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(/usr/share/common-licenses/LGPL-3 LGPL-3.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LGPL-3.txt DESTINATION licenses)
