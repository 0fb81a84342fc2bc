# The sound tool: score reading, synthesis of the loops, and the built files.
tyvarel_add_test(tst_soundtool LABEL tools
    SOURCES tst_soundtool.cpp
    LIBS tyvarel_soundsynth PkgConfig::SDL2MIXER)
set_target_properties(tst_soundtool PROPERTIES AUTOMOC ON)
# The test also decodes the files the build places beside the program.
add_dependencies(tst_soundtool tyvarel_sounds)
