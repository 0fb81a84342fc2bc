# Tests of the practice data: the data tool on a tiny fixture, the built data
# files, and the tables against an independent Wubi 86 table.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

tyvarel_add_test(tst_mkdata SOURCES tst_mkdata.cpp LIBS tyvarel_cipher tyvarel_config Qt6::Core)
target_compile_definitions(tst_mkdata PRIVATE MKDATA_PATH="$<TARGET_FILE:mkdata>")
set_target_properties(tst_mkdata PROPERTIES AUTOMOC ON)
add_dependencies(tst_mkdata mkdata)

tyvarel_add_test(tst_datafiles SOURCES tst_datafiles.cpp
                 LIBS tyvarel_cipher tyvarel_config Qt6::Core)
set_target_properties(tst_datafiles PROPERTIES AUTOMOC ON)
add_dependencies(tst_datafiles tyvarel_data)

tyvarel_add_test(tst_haifeng SOURCES tst_haifeng.cpp
                 LIBS PkgConfig::SQLITE3 Qt6::Core)
set_target_properties(tst_haifeng PROPERTIES AUTOMOC ON)

tyvarel_add_test(tst_import SOURCES tst_import.cpp LIBS Qt6::Core)
target_compile_definitions(tst_import PRIVATE IMPORT_PATH="$<TARGET_FILE:tyvarel_import>")
set_target_properties(tst_import PROPERTIES AUTOMOC ON)
add_dependencies(tst_import tyvarel_import)
