# kd_add_layer(<target> <folder> DEPS <libs...>): one static library made of
# every source under the folder, so adding a file never means editing a list.
function(kd_add_layer target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# kd_add_test_suite(<name> DEPS <libs...> [TIMEOUT s] [LABELS l...]
#                   [SLOW regex...]): one GoogleTest program for every .cpp
# in the current folder, discovered by ctest. Label suites that start threads
# "threads" so ./run tsan picks them up. SLOW names, as regular expressions on
# the test names, the tests that take longer than about ten seconds: they carry
# the label "slow" too, so `ctest -LE slow` is the quick run.
function(kd_add_test_suite name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;LABELS;SLOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  if(ARG_SLOW)
    kd_label_slow(${name} "${ARG_LABELS}" ${ARG_SLOW})
  endif()
endfunction()

# kd_label_slow(<target> <labels> <regex...>): the discovered tests of target
# whose names match a regex carry the label "slow" besides labels. Discovered
# tests are known only when ctest reads the folder, so the label is set there,
# after the discovered list is included.
function(kd_label_slow target labels)
  list(JOIN ARGN "|" slow_regex)
  set(slow_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow.cmake)
  file(WRITE ${slow_file}
       "foreach(t IN LISTS ${target}_TESTS)\n"
       "  if(t MATCHES \"${slow_regex}\")\n"
       "    set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels};slow\")\n"
       "  endif()\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${slow_file})
endfunction()
