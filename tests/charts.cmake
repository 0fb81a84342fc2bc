# The chart tool's layout logic, and the four reference files it places beside the program.
tyvarel_add_test(tst_charts LABEL tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_charts.cpp
                 LIBS tyvarel_charts_core)
target_compile_definitions(tst_charts PRIVATE STROKE_DATA="${TYVAREL_STROKE_DATA}")
add_dependencies(tst_charts tyvarel_charts)
