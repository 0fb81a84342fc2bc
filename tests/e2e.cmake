# Real-window tests: the trainer under Xvfb with openbox (or xfwm4), driven by real X
# input (xdotool), screenshots kept in ${CMAKE_BINARY_DIR}/e2e-artefacts.
# Also offscreen window tests of what input methods may not do.
set(_e2e ${CMAKE_CURRENT_LIST_DIR}/e2e)
set(TYVAREL_E2E_ARTEFACTS ${CMAKE_BINARY_DIR}/e2e-artefacts)

# The assistive client of the tests (tests/e2e/atspitool.cpp), over libatspi.
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0 glib-2.0)
add_executable(tyvarel-e2e-atspi ${_e2e}/atspitool.cpp)
target_link_libraries(tyvarel-e2e-atspi PRIVATE PkgConfig::ATSPI)

# tyvarel_add_e2e(name SOURCES ...): a QtTest executable run inside xsession.sh.
function(tyvarel_add_e2e name)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests ${_e2e})
  target_link_libraries(${name} PRIVATE Qt6::Test tyvarel_app tyvarel_config tyvarel_pictures)
  target_compile_definitions(${name} PRIVATE
      TYVAREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TYVAREL_PROGRAM_DIR="${TYVAREL_PROGRAM_DIR}/"
      E2E_ARTEFACT_DIR="${TYVAREL_E2E_ARTEFACTS}"
      TYVAREL_ATSPI_TOOL="$<TARGET_FILE:tyvarel-e2e-atspi>")
  add_dependencies(${name} tyvarel tyvarel-e2e-atspi)  # the data, sounds and reference files beside it
  add_test(NAME ${name} COMMAND ${_e2e}/xsession.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 600
                       LABELS e2e)
endfunction()

tyvarel_add_e2e(e2e_realwindow SOURCES
    ${_e2e}/tst_realwindow.cpp ${_e2e}/xdriver.cpp ${_e2e}/stubdesktop.cpp)
# The same scenario under a second manager, xfwm4, which frames, places and
# fills the screen in its own way; its screenshots go to e2e-artefacts/xfwm4.
add_test(NAME e2e_realwindow_xfwm4 COMMAND ${_e2e}/xsession.sh $<TARGET_FILE:e2e_realwindow>)
set_tests_properties(e2e_realwindow_xfwm4 PROPERTIES
                     ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_WM=xfwm4" TIMEOUT 600 LABELS e2e)
# fluxbox frames a window around the place it asked for, and takes the
# last state off by deleting _NET_WM_STATE: the window opens centred, and
# full screen is left and taken again by the manager, twice.
add_test(NAME e2e_realwindow_fluxbox
         COMMAND ${_e2e}/xsession.sh $<TARGET_FILE:e2e_realwindow> opensIdleAndCentred
                 fullScreenLeftAndTakenAgain)
set_tests_properties(e2e_realwindow_fluxbox PROPERTIES
                     ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_WM=fluxbox" TIMEOUT 600 LABELS e2e)
tyvarel_add_e2e(e2e_boxes SOURCES ${_e2e}/tst_boxes.cpp ${_e2e}/steps.cpp ${_e2e}/xdriver.cpp)

# Offscreen: input methods never reach the drills.
tyvarel_add_test(tst_inputmethod LABEL window SOURCES ${_e2e}/tst_inputmethod.cpp LIBS tyvarel_app)
add_dependencies(tst_inputmethod tyvarel)

# The built program itself: start, close, no audio device, missing data, and
# the installed copy (cmake --install into a private prefix).
add_test(NAME e2e_program
         COMMAND ${_e2e}/xsession.sh ${_e2e}/realprogram.sh $<TARGET_FILE:tyvarel>
                 ${TYVAREL_E2E_ARTEFACTS} ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_program PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 300 LABELS e2e)

# The desktop entry and the AppStream metadata are valid.
add_test(NAME desktop_entry_valid
         COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/resources/org.tyvarel.Tyvarel.desktop)
add_test(NAME metainfo_valid
         COMMAND appstreamcli validate --no-net --explain
                 ${CMAKE_SOURCE_DIR}/resources/org.tyvarel.Tyvarel.metainfo.xml)
set_tests_properties(desktop_entry_valid metainfo_valid PROPERTIES LABELS package)

# The program's end: from the main window's unmap to the process's exit,
# closed by 退出, by the window manager, by SIGTERM and by another client
# destroying the main window, within 300 ms each, with a sound server playing
# the music (the device's close must not wait).
add_executable(e2e_exittime ${_e2e}/exittime.cpp)
target_link_libraries(e2e_exittime PRIVATE X11::X11)
add_dependencies(e2e_exittime tyvarel)
add_test(NAME e2e_prompt_exit
         COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh
                 $<TARGET_FILE:e2e_exittime> $<TARGET_FILE:tyvarel> 300 --server)
set_tests_properties(e2e_prompt_exit PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 120
                     LABELS e2e)

# The music through stalls of the program: stopped three times for 100 ms
# (kill -STOP / -CONT) while a private PulseAudio server plays it into a null
# sink. The music held ahead in the server plays on: the recording shows no
# hole longer than 50 ms (a stall of N ms may cost at most N + 50 ms; one
# shorter than the store costs nothing).
add_test(NAME e2e_music_stall
         COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh
                 ${_e2e}/stallcheck.sh $<TARGET_FILE:tyvarel> 100 100 100)
set_tests_properties(e2e_music_stall PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};MAX_HOLE_MS=50"
                     TIMEOUT 120 LABELS e2e)

# The music back by itself when the sound server has gone away and come back
# during a run of the program: the private PulseAudio server stopped for 1 s
# and then for 3 s, and started again each time; the music is heard again
# within 2 s of each start.
add_test(NAME e2e_music_back
         COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh
                 ${_e2e}/soundback.sh 1000 3000 -- $<TARGET_FILE:tyvarel>)
set_tests_properties(e2e_music_back PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};MAX_BACK_MS=2000"
                     TIMEOUT 180 LABELS e2e)

# The sound server's cycle under a private PipeWire: while no run is going
# the trainer's streams ask for no cycle shorter than the server's default
# (PipeWire runs the whole graph in the shortest one asked for).
add_test(NAME e2e_sound_cycle
         COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh
                 ${_e2e}/cyclecheck.sh $<TARGET_FILE:tyvarel>)
set_tests_properties(e2e_sound_cycle PROPERTIES
                     ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_SOUND_SERVER=pipewire"
                     TIMEOUT 120 LABELS e2e)

# The key sound whole from its first sample, every press: the player plays
# abc.wav into a private PulseAudio server's null sink, alone and cutting off
# the last, and once more after the server was stopped and started again;
# the recording of the sink is compared with the file.
add_executable(e2e_keysound ${_e2e}/tst_keysound.cpp)
set_target_properties(e2e_keysound PROPERTIES AUTOMOC ON)
target_include_directories(e2e_keysound PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(e2e_keysound PRIVATE Qt6::Test tyvarel_sound)
target_compile_definitions(e2e_keysound PRIVATE TYVAREL_PROGRAM_DIR="${TYVAREL_PROGRAM_DIR}/")
add_dependencies(e2e_keysound tyvarel_sounds)
add_test(NAME e2e_keysound_whole
         COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh $<TARGET_FILE:e2e_keysound>)
set_tests_properties(e2e_keysound_whole PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 120
                     LABELS e2e)

# The music loop without a gap: the player and the loop's one-second tick
# play a short tone (made by the sound tool's encoder) into a private
# PulseAudio server's null sink across three restarts, recorded.
if(TARGET tyvarel_soundsynth)
  add_executable(e2e_musicloop ${_e2e}/tst_musicloop.cpp)
  set_target_properties(e2e_musicloop PROPERTIES AUTOMOC ON)
  target_include_directories(e2e_musicloop PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(e2e_musicloop PRIVATE Qt6::Test tyvarel_extras tyvarel_sound
                        tyvarel_soundsynth)
  add_test(NAME e2e_music_loop
           COMMAND ${_e2e}/xsession.sh ${_e2e}/soundserver.sh $<TARGET_FILE:e2e_musicloop>)
  set_tests_properties(e2e_music_loop PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 120
                       LABELS e2e)
endif()

# The window at the start: windowed and centred on a 1366 × 768 screen; on a
# 1920 × 1080 one at 200 % (960 × 540 points, less than the windowed frame)
# maximised with the full-screen layout, and 窗口 gives the windowed frame.
tyvarel_add_e2e(e2e_screenfit SOURCES ${_e2e}/tst_screenfit.cpp ${_e2e}/xdriver.cpp)
set_tests_properties(e2e_screenfit PROPERTIES
                     ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_EXPECT=windowed")
add_test(NAME e2e_screenfit_2x
         COMMAND ${_e2e}/xsession.sh -s 1920x1080 $<TARGET_FILE:e2e_screenfit>)
set_tests_properties(e2e_screenfit_2x PROPERTIES
                     ENVIRONMENT "${TYVAREL_TEST_ENV};QT_SCALE_FACTOR=2;TYVAREL_EXPECT=maximised"
                     TIMEOUT 120 LABELS e2e)

# An assistive client over the accessibility bus: the selectors, hidden
# during a run, refuse its actions, so the run keeps its mode and time.
tyvarel_add_e2e(e2e_assistive SOURCES ${_e2e}/tst_assistive.cpp ${_e2e}/xdriver.cpp ${_e2e}/atspi.cpp)
set_tests_properties(e2e_assistive PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_ATSPI=1")

# A run of 一级简码 with real keys, read back from 练习记录 over the
# accessibility bus.
tyvarel_add_e2e(e2e_recordwindow SOURCES ${_e2e}/tst_recordwindow.cpp ${_e2e}/xdriver.cpp ${_e2e}/atspi.cpp)
set_tests_properties(e2e_recordwindow PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_ATSPI=1")

# The built program's windowed frame comes back where it stood after four
# full-screen round trips by the manager; fluxbox moves the frame by its
# border on its way into full screen, which must not become the window's place.
foreach(_wm openbox fluxbox)
  add_test(NAME e2e_roundtrips_${_wm}
           COMMAND ${_e2e}/xsession.sh ${_e2e}/roundtrips.sh $<TARGET_FILE:tyvarel> 4
                   ${TYVAREL_E2E_ARTEFACTS})
  set_tests_properties(e2e_roundtrips_${_wm} PROPERTIES
                       ENVIRONMENT "${TYVAREL_TEST_ENV};TYVAREL_WM=${_wm}" TIMEOUT 120 LABELS e2e)
endforeach()
