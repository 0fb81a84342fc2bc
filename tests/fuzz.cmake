# Robustness: fuzz targets for the loader, the cipher and the field cutting,
# and window tests of bad data, bad sound files, long runs and many keys.
#
# Every build replays each target over its corpus (tests/fuzz/corpus/<name>)
# with a plain main. A build configured with clang and -DTYVAREL_FUZZ=ON
# (CMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address) also makes the libFuzzer
# executables fuzz_<name>; scripts/test runs them for a bounded time.
set(_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz)
option(TYVAREL_FUZZ "Build the libFuzzer targets (clang only)" OFF)

foreach(target loader cipher fields)
  add_executable(replay_${target} ${_fuzz}/fuzz_${target}.cpp ${_fuzz}/replay_main.cpp)
  target_include_directories(replay_${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(replay_${target} PRIVATE tyvarel_chardata tyvarel_config Qt6::Core)
  add_test(NAME replay_${target} COMMAND replay_${target} ${_fuzz}/corpus/${target})
  set_tests_properties(replay_${target} PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 300)
  if(TYVAREL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_${target} ${_fuzz}/fuzz_${target}.cpp)
    target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address)
    target_include_directories(fuzz_${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${target} PRIVATE tyvarel_chardata tyvarel_config Qt6::Core)
  endif()
endforeach()

# Bad files beside the program, no audio device; a 5-hour run and a soak of keys.
tyvarel_add_test(tst_badinput SOURCES ${_fuzz}/tst_badinput.cpp LIBS tyvarel_app)
tyvarel_add_test(tst_longrun SOURCES ${_fuzz}/tst_longrun.cpp LIBS tyvarel_app)
foreach(t tst_badinput tst_longrun)
  target_link_libraries(${t} PRIVATE tyvarel_pictures)
  add_dependencies(${t} tyvarel)
endforeach()
# A picture named like the set's that no GIF reader can decode, registered at run time.
qt_add_binary_resources(tst_badinput_pictures ${_fuzz}/fixtures/badpictures.qrc
                        DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/badpictures.rcc)
add_dependencies(tst_badinput tst_badinput_pictures)
target_compile_definitions(tst_badinput PRIVATE
    BAD_PICTURES_RCC="${CMAKE_CURRENT_BINARY_DIR}/badpictures.rcc")
