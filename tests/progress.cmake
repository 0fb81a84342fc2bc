# The learner's record: its store on real SQLite files, the recorder, the
# weak-item draw (tst_progress), and the store's faults with processes of its
# own: killed while writing, two at once, a damaged file, a read-only folder
# and a full disk in a mount namespace (tst_progressfaults).
find_package(SQLite3 REQUIRED)
tyvarel_add_test(tst_progress LABEL logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_progress.cpp
                 LIBS tyvarel_progress SQLite::SQLite3)
tyvarel_add_test(tst_progressfaults LABEL logic
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_progressfaults.cpp
                 LIBS tyvarel_progress SQLite::SQLite3)
