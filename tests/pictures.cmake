# The decomposition picture set and the tool that draws it.
tyvarel_add_test(tst_decompose LABEL tools SOURCES tst_decompose.cpp LIBS pictool_core)
set_target_properties(tst_decompose PROPERTIES AUTOMOC ON)
target_compile_definitions(tst_decompose PRIVATE PICTOOL_EXE="$<TARGET_FILE:tyvarel-pictool>")
add_dependencies(tst_decompose tyvarel-pictool)

tyvarel_add_test(tst_pictures LABEL tools SOURCES tst_pictures.cpp LIBS tyvarel_pictures Qt6::Gui)
set_target_properties(tst_pictures PROPERTIES AUTOMOC ON)
tyvarel_add_test(tst_arrangement LABEL tools SOURCES tst_arrangement.cpp LIBS pictool_core)
set_target_properties(tst_arrangement PROPERTIES AUTOMOC ON)
tyvarel_add_test(tst_consistency LABEL tools SOURCES tst_consistency.cpp LIBS pictool_core)
set_target_properties(tst_consistency PROPERTIES AUTOMOC ON)
