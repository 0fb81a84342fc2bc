# Logic and window tests of the trainer itself.
tyvarel_add_test(tst_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loader.cpp LIBS tyvarel_chardata)
tyvarel_add_test(tst_slots SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_slots.cpp LIBS tyvarel_chardata)
