# Robustness: fuzz targets for the loader, the cipher, the field cutting and
# the code-entry drill's key filter and commit rules, and window tests of bad
# data, bad sound files, long runs and many keys.
#
# Every build replays each target over its corpus (tests/fuzz/corpus/<name>)
# with a plain main. A build configured with clang and -DTYVAREL_FUZZ=ON
# (CMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address) also makes the libFuzzer
# executables fuzz_<name>; scripts/test runs them for a bounded time,
# scripts/fuzz-long for as long as asked.
set(_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz)
option(TYVAREL_FUZZ "Build the libFuzzer targets (clang only)" OFF)

# The targets are listed in fuzz/targets; each links the library it fuzzes.
set(_fuzz_libs_codedrill tyvarel_drills)
file(STRINGS ${_fuzz}/targets TYVAREL_FUZZ_TARGETS REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fuzz}/targets)
foreach(target ${TYVAREL_FUZZ_TARGETS})
  add_executable(replay_${target} ${_fuzz}/fuzz_${target}.cpp ${_fuzz}/replay_main.cpp)
  add_test(NAME replay_${target} COMMAND replay_${target} ${_fuzz}/corpus/${target})
  set_tests_properties(replay_${target} PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 300
                       LABELS logic)
  set(executables replay_${target})
  if(TYVAREL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_${target} ${_fuzz}/fuzz_${target}.cpp)
    target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address)
    list(APPEND executables fuzz_${target})
  endif()
  foreach(exe ${executables})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${_fuzz_libs_${target}} tyvarel_chardata tyvarel_config Qt6::Core)
  endforeach()
endforeach()

# Bad files beside the program, no audio device; a 5-hour run and a soak of keys.
tyvarel_add_test(tst_badinput LABEL window SOURCES ${_fuzz}/tst_badinput.cpp LIBS tyvarel_app)
tyvarel_add_test(tst_longrun LABEL window SOURCES ${_fuzz}/tst_longrun.cpp LIBS tyvarel_app)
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
