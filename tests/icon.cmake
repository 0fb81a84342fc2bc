# The icon the build draws: the hicolor sizes and the Windows icon file.
string(REPLACE ";" " " _sizes "${TYVAREL_ICON_SIZES}")
tyvarel_add_test(tst_icon LABEL tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_icon.cpp LIBS Qt6::Gui)
target_compile_definitions(tst_icon PRIVATE TYVAREL_ICON_DIR="${TYVAREL_ICON_DIR}"
                                            TYVAREL_ICON_SIZES="${_sizes}")
add_dependencies(tst_icon tyvarel_icons)
