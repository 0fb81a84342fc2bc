# The licences folder of the Windows program (licenses/ beside tyvarel.exe),
# made at the configure from the licence files of the sources that were
# built, and README.txt in it: for each source, the program files made from
# it, where its source is (Debian's source package at the version built) and
# the files of this folder that hold its notices. tests/packaging/
# windowslicenses.sh checks that every program file shipped is named there.
#
# The Debian sources are the folders scripts/build-windows unpacked
# (TYVAREL_QT_SOURCE, TYVAREL_MPG123_SOURCE, TYVAREL_SQLITE_SOURCE; each
# names its package and version in debian/changelog); the MinGW runtime and
# the uninstaller's stub come as Debian binary packages, whose copyright
# files (in /usr/share/doc) carry the licence texts of their sources.

set(TYVAREL_QT_SOURCE "" CACHE PATH "Debian's qt6-base source, unpacked (scripts/build-windows)")
set(TYVAREL_MPG123_SOURCE "" CACHE PATH "Debian's mpg123 source, unpacked")
set(TYVAREL_SQLITE_SOURCE "" CACHE PATH "Debian's sqlite3 source, unpacked")
set(_licenses ${CMAKE_CURRENT_BINARY_DIR}/licenses)
file(REMOVE_RECURSE ${_licenses})
set(_index "")

# The package and version of the Debian source in folder `dir`, as "name version".
function(tyvarel_source_version dir out)
  if(NOT EXISTS "${dir}/debian/changelog")
    message(FATAL_ERROR "No Debian source in \"${dir}\" (debian/changelog): name the folder "
                        "scripts/build-windows unpacked it into.")
  endif()
  file(STRINGS "${dir}/debian/changelog" _line LIMIT_COUNT 1)
  string(REGEX REPLACE "^([^ ]+) \\(([^)]+)\\).*" "\\1 \\2" _line "${_line}")
  set(${out} "${_line}" PARENT_SCOPE)
endfunction()

# The source package and its version of the installed Debian package `package`.
function(tyvarel_binary_source package out)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
                  OUTPUT_VARIABLE _source RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "The Debian package ${package} is not installed (scripts/build-windows).")
  endif()
  set(${out} "${_source}" PARENT_SCOPE)
endfunction()

# Copies `file` to licenses/`name` (a missing one stops the configure).
function(tyvarel_notice file name)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The licence file ${file} is missing.")
  endif()
  get_filename_component(_dir "${_licenses}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${file}" "${_licenses}/${name}")
endfunction()

# One entry of README.txt: the source `what` ("package version"), its
# licence in words, the program files made from it (BINARIES) and its
# notices (NOTICES, paths in licenses/).
function(tyvarel_index what licence)
  cmake_parse_arguments(I "" "" "BINARIES;NOTICES" ${ARGN})
  string(REPLACE " " ";" _what "${what}")
  list(GET _what 0 _package)
  list(GET _what 1 _version)
  list(JOIN I_BINARIES " " _binaries)
  list(JOIN I_NOTICES " " _notices)
  string(APPEND _index
      "== ${_package} ${_version}\n"
      "许可 licence: ${licence}\n"
      "文件 files: ${_binaries}\n"
      "声明 notices: ${_notices}\n"
      "源码 source: Debian 的源码包 ${_package} ${_version}：apt-get source ${_package}=${_version}，"
      "或 https://snapshot.debian.org/package/${_package}/${_version}/\n\n")
  set(_index "${_index}" PARENT_SCOPE)
endfunction()

# Qt's own code (LGPL-3; its text refers to the GPL-3's) and the third-party
# code compiled into the three libraries and the plugins shipped, each with
# its attribution from the source (qt_attribution.json: name, copyright,
# licence and its file) in qt6-base/THIRD-PARTY.txt.
tyvarel_source_version("${TYVAREL_QT_SOURCE}" _qt)
tyvarel_notice("${TYVAREL_QT_SOURCE}/LICENSES/LGPL-3.0-only.txt" qt6-base/LGPL-3.0-only.txt)
tyvarel_notice("${TYVAREL_QT_SOURCE}/LICENSES/GPL-3.0-only.txt" qt6-base/GPL-3.0-only.txt)
tyvarel_notice("${TYVAREL_QT_SOURCE}/debian/copyright" qt6-base/debian-copyright.txt)
set(_third_party
    src/3rdparty/zlib src/3rdparty/pcre2 src/3rdparty/double-conversion src/3rdparty/easing
    src/3rdparty/tinycbor src/3rdparty/md4 src/3rdparty/md5 src/3rdparty/sha1 src/3rdparty/sha3
    src/3rdparty/rfc6234 src/3rdparty/blake2 src/corelib/text src/corelib/tools
    src/3rdparty/harfbuzz-ng src/3rdparty/libpng src/3rdparty/md4c src/3rdparty/icc
    src/gui/painting src/gui/text)
set(_text "Qt 6 (${_qt}) 的第三方代码 / third-party code in Qt6Core.dll and Qt6Gui.dll\n")
foreach(dir ${_third_party})
  # One attribution or an array of them; a JSON text may hold ";", so the
  # entries are read by their index, never kept in a CMake list.
  file(READ "${TYVAREL_QT_SOURCE}/${dir}/qt_attribution.json" _json)
  string(JSON _type TYPE "${_json}")
  set(_count 1)
  if(_type STREQUAL "ARRAY")
    string(JSON _count LENGTH "${_json}")
  endif()
  math(EXPR _last "${_count} - 1")
  foreach(i RANGE ${_last})
    if(_type STREQUAL "ARRAY")
      set(_path ${i})
    else()
      set(_path)
    endif()
    string(JSON _name GET "${_json}" ${_path} Name)
    string(JSON _id GET "${_json}" ${_path} License)
    string(JSON _copyright ERROR_VARIABLE _none GET "${_json}" ${_path} Copyright)
    # Code in the public domain has no licence file.
    string(JSON _file ERROR_VARIABLE _no_file GET "${_json}" ${_path} LicenseFile)
    set(_licence_text "")
    if(NOT _no_file)
      file(READ "${TYVAREL_QT_SOURCE}/${dir}/${_file}" _licence_text)
    endif()
    string(APPEND _text "\n\n==================== ${_name} (${dir})\n"
                        "Licence: ${_id}\n${_copyright}\n\n${_licence_text}")
  endforeach()
endforeach()
file(WRITE "${_licenses}/qt6-base/THIRD-PARTY.txt" "${_text}")
tyvarel_index("${_qt}" "LGPL-3.0（Qt 自身），第三方代码见 THIRD-PARTY.txt / LGPL-3.0 (Qt), third-party code: THIRD-PARTY.txt"
    BINARIES Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll imageformats/qgif.dll
             styles/qwindowsvistastyle.dll
    NOTICES qt6-base/LGPL-3.0-only.txt qt6-base/GPL-3.0-only.txt qt6-base/THIRD-PARTY.txt
            qt6-base/debian-copyright.txt)

tyvarel_source_version("${TYVAREL_MPG123_SOURCE}" _mpg123)
tyvarel_notice("${TYVAREL_MPG123_SOURCE}/COPYING" mpg123/COPYING.txt)
tyvarel_notice("${TYVAREL_MPG123_SOURCE}/AUTHORS" mpg123/AUTHORS.txt)
tyvarel_index("${_mpg123}" "LGPL-2.1" BINARIES libmpg123-0.dll
    NOTICES mpg123/COPYING.txt mpg123/AUTHORS.txt)

tyvarel_source_version("${TYVAREL_SQLITE_SOURCE}" _sqlite)
tyvarel_notice("${TYVAREL_SQLITE_SOURCE}/LICENSE.md" sqlite3/LICENSE.txt)
tyvarel_index("${_sqlite}" "公有领域 / public domain" BINARIES sqlite3.dll NOTICES sqlite3/LICENSE.txt)

# The MinGW runtime: libstdc++ and libgcc_s under the GPL-3 with the GCC
# Runtime Library Exception (both texts are in Debian's copyright file of
# the GCC source), libwinpthread under its own permissive notice (in the
# copyright file of the mingw-w64 source).
tyvarel_binary_source(gcc-mingw-w64-x86-64-posix-runtime _gcc)
tyvarel_notice(/usr/share/doc/gcc-mingw-w64-base/copyright gcc-mingw-w64/copyright.txt)
tyvarel_notice(/usr/share/common-licenses/GPL-3 gcc-mingw-w64/GPL-3.txt)
tyvarel_index("${_gcc}" "GPL-3.0，附 GCC Runtime Library Exception / GPL-3.0 with the GCC Runtime Library Exception"
    BINARIES libstdc++-6.dll libgcc_s_seh-1.dll
    NOTICES gcc-mingw-w64/copyright.txt gcc-mingw-w64/GPL-3.txt)
tyvarel_binary_source(mingw-w64-x86-64-dev _mingw)
tyvarel_notice(/usr/share/doc/mingw-w64-x86-64-dev/copyright mingw-w64/copyright.txt)
tyvarel_index("${_mingw}" "MIT 与 ZPL-2.1（winpthreads）/ MIT and ZPL-2.1 (winpthreads)"
    BINARIES libwinpthread-1.dll NOTICES mingw-w64/copyright.txt)

# The uninstaller, in the installed folder only: NSIS's stub.
tyvarel_binary_source(nsis _nsis)
tyvarel_notice(/usr/share/doc/nsis/copyright nsis/copyright.txt)
tyvarel_index("${_nsis}" "zlib/libpng；bzip2 与 LZMA 的部分见 copyright.txt / zlib/libpng, parts: copyright.txt"
    BINARIES Uninstall.exe NOTICES nsis/copyright.txt)

# Our own: the program, the music, the key sound, the icon and the reference
# files under the MIT licence; the decomposition pictures in tyvarel.exe
# under the Arphic Public License; the practice data under the licences of
# its sources (rime-data-wubi: LGPL-3; Unihan: Unicode); Qt's Chinese texts
# (qt6-translations, GPL-3 with the Qt exception).
tyvarel_notice(${CMAKE_SOURCE_DIR}/LICENSE tyvarel/LICENSE.txt)
# tyvarel/ARPHICPL.TXT is made by the build (tools/pictool): installed beside these.
tyvarel_notice(${CMAKE_SOURCE_DIR}/data/licenses/rime-data-wubi.copyright tyvarel/rime-data-wubi.copyright.txt)
tyvarel_notice(${CMAKE_SOURCE_DIR}/data/licenses/unicode-data.copyright tyvarel/unicode-data.copyright.txt)
tyvarel_notice(${CMAKE_SOURCE_DIR}/data/licenses/LGPL-3 tyvarel/LGPL-3.txt)
tyvarel_notice(${CMAKE_SOURCE_DIR}/data/licenses/GPL-3 tyvarel/GPL-3.txt)
tyvarel_binary_source(qt6-translations-l10n _qt_texts)
tyvarel_notice(/usr/share/doc/qt6-translations-l10n/copyright tyvarel/qt6-translations.copyright.txt)
string(APPEND _index
    "== tyvarel ${PROJECT_VERSION}\n"
    "许可 licence: MIT（程序、音乐、按键声、图标、参考图表）；拆字图在 tyvarel.exe 中，"
    "Arphic Public License；练习数据：rime-data-wubi（LGPL-3.0）、Unihan（Unicode）；"
    "qtbase_zh_CN.qm（${_qt_texts}）：GPL-3.0，附 Qt GPL Exception 1.0 / "
    "MIT (the program, music, key sound, icon, reference files); the decomposition pictures "
    "in tyvarel.exe: Arphic Public License; the practice data: rime-data-wubi (LGPL-3.0), "
    "Unihan (Unicode); qtbase_zh_CN.qm: GPL-3.0 with the Qt GPL Exception 1.0\n"
    "文件 files: tyvarel.exe\n"
    "声明 notices: tyvarel/LICENSE.txt tyvarel/ARPHICPL.TXT tyvarel/rime-data-wubi.copyright.txt "
    "tyvarel/unicode-data.copyright.txt tyvarel/LGPL-3.txt tyvarel/GPL-3.txt "
    "tyvarel/qt6-translations.copyright.txt\n"
    "源码 source: https://www.tyvarel.org/；数据的来源与规则见 data-sources.md\n")

# A BOM, so that every Notepad reads the Chinese lines as UTF-8.
string(ASCII 239 187 191 _bom)
file(WRITE "${_licenses}/README.txt"
     "${_bom}Tyvarel for Windows: 所附程序文件的许可与源码 / licences and sources of the program files\n\n"
     "${_index}")

# The page of the data's sources with the places of this folder for the
# Debian package's.
file(READ ${CMAKE_SOURCE_DIR}/packaging/data-sources.md _page)
foreach(pair
    "The files in /usr/lib/tyvarel|The files beside tyvarel.exe"
    "/usr/share/common-licenses/LGPL-3|licenses/tyvarel/LGPL-3.txt"
    "licenses/unicode-data.copyright|licenses/tyvarel/unicode-data.copyright.txt"
    "licenses/ARPHICPL.TXT|licenses/tyvarel/ARPHICPL.TXT"
    "/usr/share/doc/tyvarel/copyright|licenses/README.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 _from)
  list(GET pair 1 _to)
  string(REPLACE "${_from}" "${_to}" _page "${_page}")
endforeach()
if(_page MATCHES "/usr/")
  message(FATAL_ERROR "packaging/data-sources.md names a Debian path that the Windows copy "
                      "does not replace (packaging/windows/licenses.cmake)")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/data-sources.md "${_page}")
