# One library per source folder. Sources are globbed so that adding a file
# needs no edit here; *_test.cpp, *_fuzz.cpp and *_bench.cpp stay out of the
# library and go to the folder's test binary, fuzz targets and benchmarks.
function(celunova_library name)
  cmake_parse_arguments(ARG "" "TEST_TIMEOUT" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources ${all_sources})
  list(FILTER lib_sources EXCLUDE REGEX "_(test|fuzz|bench)\\.cpp$")
  if(lib_sources)
    add_library(celunova_${name} STATIC ${lib_sources})
    target_include_directories(celunova_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(celunova_${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder whose code has not landed yet still takes part in the dependency graph.
    add_library(celunova_${name} INTERFACE)
    target_include_directories(celunova_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(celunova_${name} INTERFACE ${ARG_DEPS})
  endif()

  set(test_sources ${all_sources})
  list(FILTER test_sources INCLUDE REGEX "_test\\.cpp$")
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE celunova_${name} ${ARG_TEST_DEPS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name}_tests PRIVATE
      CELUNOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CELUNOVA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name}_tests COMMAND ${name}_tests)
    # Seconds for the whole binary under the sanitizers on a loaded machine.
    if(NOT ARG_TEST_TIMEOUT)
      set(ARG_TEST_TIMEOUT 300)
    endif()
    set_tests_properties(${name}_tests PROPERTIES TIMEOUT ${ARG_TEST_TIMEOUT})
  endif()

  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(bench ${bench_sources})
    get_filename_component(bench_name ${bench} NAME_WE)
    add_executable(${bench_name} ${bench})
    target_link_libraries(${bench_name} PRIVATE celunova_${name} ${ARG_TEST_DEPS} benchmark::benchmark)
    target_compile_definitions(${bench_name} PRIVATE
      CELUNOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CELUNOVA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endforeach()

  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(fuzz ${fuzz_sources})
    get_filename_component(fuzz_name ${fuzz} NAME_WE)
    if(CELUNOVA_FUZZ)
      add_executable(${fuzz_name} ${fuzz})
      target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
      target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${fuzz_name} PRIVATE celunova_${name})
    else()
      # Without libFuzzer the target replays its committed corpus
      # (tests/fuzz/corpus/NAME for NAME_fuzz) as a test.
      add_executable(${fuzz_name} ${fuzz} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
      target_link_libraries(${fuzz_name} PRIVATE celunova_${name})
      string(REGEX REPLACE "_fuzz$" "" corpus_name ${fuzz_name})
      set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${corpus_name})
      if(IS_DIRECTORY ${corpus})
        add_test(NAME ${fuzz_name}_corpus COMMAND ${fuzz_name} ${corpus})
      endif()
    endif()
  endforeach()
endfunction()

# A generated part of what the program reads at run time.
function(celunova_runtime_data target)
  add_dependencies(celunova_runtime_data ${target})
endfunction()
