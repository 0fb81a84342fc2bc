# The Debian package: lintian clean, complete, and installable with
# --no-install-recommends (tests/packaging/checkdeb.sh). It packs the whole
# build tree, so it runs once the program and its files are built. With
# TYVAREL_DEB_CLEAN_ROOT set to a debootstrap'ed Debian 12 root it also
# installs the package there and opens the installed program on the session's
# X screen.
add_test(NAME package_deb
         COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/xsession.sh
                 ${CMAKE_SOURCE_DIR}/tests/packaging/checkdeb.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/e2e-artefacts)
set_tests_properties(package_deb PROPERTIES ENVIRONMENT "${TYVAREL_TEST_ENV}" TIMEOUT 1200
                     LABELS package)
