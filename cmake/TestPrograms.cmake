# How ctest runs a GoogleTest program. By default each test case is a test of its own, in a
# process of its own. With PITWRIGHT_TEST_SHARDS set to N, each program runs whole, split into N
# parts by GoogleTest's sharding: the sanitized pass does so, since there a process costs more
# to start than most tests take. Built for Windows, the tests run under Wine
# (scripts/windows/test.sh), not under ctest.
include(GoogleTest)
set(PITWRIGHT_TEST_SHARDS 0 CACHE STRING "Run each test program whole, in this many parts (0: a process per test)")

function(pitwright_add_tests target label)
    if(CMAKE_CROSSCOMPILING)
        return()
    endif()
    if(PITWRIGHT_TEST_SHARDS GREATER 0)
        math(EXPR last "${PITWRIGHT_TEST_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${target}_part${shard} COMMAND ${target})
            set_tests_properties(${target}_part${shard} PROPERTIES LABELS ${label} ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${PITWRIGHT_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
        endforeach()
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label})
    endif()
endfunction()
