# Tests of the practice data: the data tool on a tiny fixture, the built data
# files, and the tables against an independent Wubi 86 table.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
tyvarel_require_input(TYVAREL_HAIFENG_TABLE /usr/share/ibus-table/tables/wubi-haifeng86.db
                      "the Debian package ibus-table-wubi")

tyvarel_add_test(tst_mkdata LABEL tools SOURCES tst_mkdata.cpp
                 LIBS tyvarel_cipher tyvarel_config tyvarel_toolcommon)
target_compile_definitions(tst_mkdata PRIVATE MKDATA_PATH="$<TARGET_FILE:tyvarel-mkdata>")
add_dependencies(tst_mkdata tyvarel-mkdata)

tyvarel_add_test(tst_datafiles LABEL tools SOURCES tst_datafiles.cpp
                 LIBS tyvarel_cipher tyvarel_config tyvarel_toolcommon)
add_dependencies(tst_datafiles tyvarel_data)

tyvarel_add_test(tst_haifeng LABEL tools SOURCES tst_haifeng.cpp LIBS PkgConfig::SQLITE3 tyvarel_toolcommon)
target_compile_definitions(tst_haifeng PRIVATE HAIFENG_TABLE="${TYVAREL_HAIFENG_TABLE}")

if(TARGET tyvarel-import)
  tyvarel_add_test(tst_import LABEL tools SOURCES tst_import.cpp LIBS Qt6::Core)
  target_compile_definitions(tst_import PRIVATE IMPORT_PATH="$<TARGET_FILE:tyvarel-import>")
  add_dependencies(tst_import tyvarel-import)
endif()

tyvarel_add_test(tst_tables LABEL tools SOURCES tst_tables.cpp LIBS tyvarel_toolcommon)
tyvarel_add_test(tst_picturetables LABEL tools SOURCES tst_picturetables.cpp LIBS pictool_core)
