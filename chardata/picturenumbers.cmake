# The numbers of the decomposition pictures, described here once: the build
# writes them into chardata/picturenumbers.h (from picturenumbers.h.in) for
# the program and the tools, and tools/pictool lists the picture set from
# TYVAREL_PICTURE_NUMBERS.
set(TYVAREL_COMMON_COUNT 2436)           # characters of the common table (wb.dat)
set(TYVAREL_OUTSIDE_COUNT 72)            # level-2 characters outside it
set(TYVAREL_FIRST_OUTSIDE_PICTURE 3000)  # the first of their pictures

math(EXPR _last_outside "${TYVAREL_FIRST_OUTSIDE_PICTURE} + ${TYVAREL_OUTSIDE_COUNT} - 1")
set(TYVAREL_PICTURE_NUMBERS)
foreach(n RANGE 1 ${TYVAREL_COMMON_COUNT})
  list(APPEND TYVAREL_PICTURE_NUMBERS ${n})
endforeach()
foreach(n RANGE ${TYVAREL_FIRST_OUTSIDE_PICTURE} ${_last_outside})
  list(APPEND TYVAREL_PICTURE_NUMBERS ${n})
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/picturenumbers.h.in
               ${CMAKE_BINARY_DIR}/generated/chardata/picturenumbers.h @ONLY)
