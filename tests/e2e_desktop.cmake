# The desktop around the trainer: every text fits its control in the faces the
# real program resolves (real window, Xvfb + openbox), and on a Wayland
# desktop (headless weston) the trainer comes up through XWayland.
tyvarel_add_e2e(e2e_textfit SOURCES ${_e2e}/tst_textfit.cpp ${_e2e}/xdriver.cpp ${_e2e}/inkmap.cpp)
target_include_directories(e2e_textfit PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The same on a screen scaled to 200 %, twice the default screen's pixels.
add_test(NAME e2e_textfit_2x
         COMMAND ${_e2e}/xsession.sh -s 2732x1536 $<TARGET_FILE:e2e_textfit>)
set_tests_properties(e2e_textfit_2x PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};QT_SCALE_FACTOR=2"
                     TIMEOUT 600 LABELS e2e)

add_test(NAME e2e_wayland
         COMMAND ${_e2e}/wayland.sh $<TARGET_FILE:tyvarel> ${TYVAREL_E2E_ARTEFACTS})
set_tests_properties(e2e_wayland PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 120 LABELS e2e)
