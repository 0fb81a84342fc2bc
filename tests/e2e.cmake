# Real-window tests: the trainer under Xvfb with openbox, driven by real X
# input (xdotool), screenshots kept in ${CMAKE_BINARY_DIR}/e2e-artefacts.
# Also offscreen window tests of what input methods may not do.
set(_e2e ${CMAKE_CURRENT_LIST_DIR}/e2e)
set(TYVAREL_E2E_ARTEFACTS ${CMAKE_BINARY_DIR}/e2e-artefacts)

# tyvarel_add_e2e(name SOURCES ...): a QtTest executable run inside xsession.sh.
function(tyvarel_add_e2e name)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${_e2e})
  target_link_libraries(${name} PRIVATE Qt6::Test tyvarel_core)
  if(TARGET tyvarel_pictures)
    target_link_libraries(${name} PRIVATE tyvarel_pictures)
  endif()
  target_compile_definitions(${name} PRIVATE
      TYVAREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TYVAREL_PROGRAM_DIR="${TYVAREL_PROGRAM_DIR}/"
      E2E_ARTEFACT_DIR="${TYVAREL_E2E_ARTEFACTS}")
  add_dependencies(${name} tyvarel)  # the data, sounds and reference files beside it
  add_test(NAME ${name} COMMAND ${_e2e}/xsession.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 600
                       LABELS e2e)
endfunction()

tyvarel_add_e2e(e2e_realwindow SOURCES
    ${_e2e}/tst_realwindow.cpp ${_e2e}/xdriver.cpp ${_e2e}/stubdesktop.cpp)

# Offscreen: input methods never reach the drills.
tyvarel_add_test(tst_inputmethod SOURCES ${_e2e}/tst_inputmethod.cpp LIBS tyvarel_core)
add_dependencies(tst_inputmethod tyvarel)
