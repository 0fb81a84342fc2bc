# Logic and window tests of the trainer itself.
tyvarel_add_test(tst_loader LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loader.cpp LIBS tyvarel_chardata)
tyvarel_add_test(tst_slots LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_slots.cpp LIBS tyvarel_chardata)
tyvarel_add_test(tst_gbk LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gbk.cpp LIBS tyvarel_chardata)
# The run controller, the letter and code-entry drills and the hints against
# fakes of their views: their libraries alone, no window, no data files.
tyvarel_add_test(tst_runlogic LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runlogic.cpp
                 LIBS tyvarel_practice)
tyvarel_add_test(tst_runcapture LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runcapture.cpp
                 LIBS tyvarel_practice)
tyvarel_add_test(tst_drilllogic LABEL logic
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drilllogic.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/fixtures/pictures/hints.qrc
                 LIBS tyvarel_drills)
set_target_properties(tst_drilllogic PROPERTIES AUTORCC ON)
# What the window systems share: centring by the frame.
tyvarel_add_test(tst_windowsystem LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_windowsystem.cpp
                 LIBS tyvarel_windowsystem)
foreach(t form run drills hints extras music fullruns glyphs record)
  tyvarel_add_test(tst_${t} LABEL window SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS tyvarel_app)
  add_dependencies(tst_${t} tyvarel_data tyvarel_sounds)
endforeach()
target_link_libraries(tst_hints PRIVATE tyvarel_pictures)
target_link_libraries(tst_record PRIVATE tyvarel_pictures)
# The program's folders include only down their layers, and those below the
# window no widget header.
get_target_property(_widget_includes Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
list(FILTER _widget_includes INCLUDE REGEX "/QtWidgets$")
add_test(NAME tst_layering
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/checklayers.sh ${CMAKE_SOURCE_DIR} "${_widget_includes}")
set_tests_properties(tst_layering PROPERTIES LABELS logic)
# The pictures on a real X screen scaled to 200 %, as a learner's HiDPI desktop.
add_test(NAME tst_hints_2x
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.sh $<TARGET_FILE:tst_hints>
                 renditionForRatio pictureFollowsTheScreen)
set_tests_properties(tst_hints_2x PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};QT_SCALE_FACTOR=2"
                     TIMEOUT 300 LABELS e2e)
