# Logic and window tests of the trainer itself.
tyvarel_add_test(tst_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loader.cpp LIBS tyvarel_chardata)
tyvarel_add_test(tst_slots SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_slots.cpp LIBS tyvarel_chardata)
tyvarel_add_test(tst_gbk SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gbk.cpp LIBS tyvarel_chardata)
foreach(t form run drills hints extras music fullruns)
  tyvarel_add_test(tst_${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${t}.cpp LIBS tyvarel_app)
  foreach(products tyvarel_data tyvarel_sounds)
    if(TARGET ${products})
      add_dependencies(tst_${t} ${products})
    endif()
  endforeach()
endforeach()
# The player's own test asks the mixer about its channels directly.
target_link_libraries(tst_music PRIVATE PkgConfig::SDL2MIXER)
if(TARGET tyvarel_pictures)
  target_link_libraries(tst_hints PRIVATE tyvarel_pictures)
endif()
# The program's folders include only down their layers.
add_test(NAME tst_layering COMMAND ${CMAKE_CURRENT_LIST_DIR}/checklayers.sh ${CMAKE_SOURCE_DIR})
