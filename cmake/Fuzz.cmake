# Fuzz targets are ordinary sources defining LLVMFuzzerTestOneInput. Under the fuzz preset they
# link with libFuzzer; in the test build they link with a small driver that replays their seed
# corpus, so every seed runs under the sanitizers on each test run.

# plovik_fuzz_target(NAME SOURCE LIBRARY...): a libFuzzer binary; its seeds are fuzz/corpus/NAME.
function(plovik_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE plovik_policy ${ARGN})
endfunction()

# plovik_fuzz_replay(NAME SOURCE LIBRARY...): a test that runs every seed of fuzz/corpus/NAME.
function(plovik_fuzz_replay name source)
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE plovik_policy ${ARGN})
  add_test(NAME ${name}_seeds
    COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
endfunction()
