# Build time. Nearly all of a full build is the compiler reading the same Qt and GoogleTest
# headers again for every file, so:
# - libraries and tools compile their files in batches (CMake's unity builds): one translation
#   unit per batch of up to 16 files. File-local names of two files of one target must differ
#   (the compiler says so when they do not); a file whose namespace-wide `using namespace` would
#   reach into the files after it is kept out of the batches (SKIP_UNITY_BUILD_INCLUSION).
#   -DPITWRIGHT_UNITY_BUILD=OFF compiles file by file.
# - test programs read their common headers from a precompiled header of their own, file by
#   file, so that each test file keeps its own file-local names and `using` directives. GCC
#   refuses a precompiled header made with other options or macros and reads the headers instead.
option(PITWRIGHT_UNITY_BUILD "Compile the libraries' files in batches" ON)

function(pitwright_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${PITWRIGHT_UNITY_BUILD}
                                               UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# The headers nearly every test file reads.
set(PITWRIGHT_TEST_HEADERS <gtest/gtest.h> <QByteArray> <QString> <QStringList> <QDir> <QFile>
    <QFileInfo> <QTemporaryDir> <QDateTime> <functional> <map> <string> <vector>)

# test_program(target [more headers...]): the common test headers and those given, precompiled
# for this target. A test program's own files are compiled with light optimisation and line
# tables only: what the tests check is built with the program's own flags, in the libraries.
function(pitwright_test_program target)
    target_precompile_headers(${target} PRIVATE ${PITWRIGHT_TEST_HEADERS} ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Say so when a precompiled header is refused; let the compiler cache hash its uses.
        target_compile_options(${target} PRIVATE -Winvalid-pch -fpch-preprocess)
    endif()
    if(NOT PITWRIGHT_SANITIZE AND NOT PITWRIGHT_FUZZ)
        if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
            target_compile_options(${target} PRIVATE -O1 -g1)
        elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
            target_compile_options(${target} PRIVATE -O1)
        endif()
    endif()
endfunction()

# Qt's test library gives every file that uses it the checkout's absolute folders as macros
# (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR, for QFINDTESTDATA, which the tests do not use):
# they would make each checkout compile those files, and their precompiled headers, anew
# instead of taking them from the compiler cache.
if(TARGET Qt6::Test)
    get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(SOURCE|BUILD)DIR=")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS
                                               "${qt_test_definitions}")
endif()
