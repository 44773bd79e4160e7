# The install: `cmake --install build --prefix <dir>` lays the programs and their content out as a
# desktop program of the system is:
#   lib/casarix/          the program folder: Casarix, its companions, the outside programs and
#                         the content they ship (never written: each user's files go to the user's
#                         own folders)
#   bin/                  launchers: casarix, casarix-scalekit, casarix-animator, casarix-carcassa,
#                         casarix-shapewright
#   share/applications/   desktop entries; share/icons/hicolor/ their icons; share/mime/packages/
#                         the design, object, template and symbol file types; share/metainfo/ the
#                         AppStream metadata
# `cpack -G DEB` in the build folder packs the same into a Debian package.
set(CASARIX_INSTALL_PROGRAMS lib/casarix)

# The program folder as the build made it: everything in it but what a run of the programs writes
# there (their settings, hand-overs and undo snapshots, when they ran from the build tree), the
# build's stamps and the marker file that keeps a copy of the build writing into its own folder.
# The list of those is cmake/run_written_files.txt, which the install check reads too.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/run_written_files.txt CASARIX_RUN_WRITTEN REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/run_written_files.txt)
set(CASARIX_RUN_WRITTEN_EXCLUDES)
foreach(pattern IN LISTS CASARIX_RUN_WRITTEN)
  list(APPEND CASARIX_RUN_WRITTEN_EXCLUDES REGEX "/program/${pattern}$" EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_BINARY_DIR}/program/ DESTINATION ${CASARIX_INSTALL_PROGRAMS} USE_SOURCE_PERMISSIONS
        ${CASARIX_RUN_WRITTEN_EXCLUDES})

# Installed stripped (`cmake --install --strip`, and the package), the programs of the folder lose
# their debugging information.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"${CMAKE_STRIP}\")
    file(GLOB_RECURSE files LIST_DIRECTORIES false \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CASARIX_INSTALL_PROGRAMS}/*\")
    foreach(file IN LISTS files)
      if(NOT IS_SYMLINK \"\${file}\")
        file(READ \"\${file}\" head LIMIT 4 HEX)
        if(head STREQUAL \"7f454c46\")
          execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${file}\")
        endif()
      endif()
    endforeach()
  endif()
")

# Launchers, desktop entries (their paths are the install's, known when it runs), icons, file types
# and metadata.
set(CASARIX_LAUNCHERS "casarix:casarix" "casarix-scalekit:scalekit" "casarix-animator:PlugIns/Davurezi/davurezi"
                      "casarix-carcassa:PlugIns/Carcassa/carcassa" "casarix-shapewright:shapewright")
install(CODE "
  set(programs \"\${CMAKE_INSTALL_PREFIX}/${CASARIX_INSTALL_PROGRAMS}\")
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  foreach(launcher ${CASARIX_LAUNCHERS})
    string(REPLACE \":\" \";\" parts \"\${launcher}\")
    list(GET parts 0 name)
    list(GET parts 1 target)
    file(REMOVE \"\${bin}/\${name}\")
    file(CREATE_LINK \"../${CASARIX_INSTALL_PROGRAMS}/\${target}\" \"\${bin}/\${name}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/\${name}\")
  endforeach()
  set(BIN \"\${CMAKE_INSTALL_PREFIX}/bin\")
  set(PROGRAMS \"\${programs}\")
  foreach(entry Casarix Scalekit Animator Carcassa Shapewright)
    configure_file(\"${CMAKE_SOURCE_DIR}/resources/desktop/org.casarix.\${entry}.desktop.in\"
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/org.casarix.\${entry}.desktop\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/org.casarix.\${entry}.desktop\")
  endforeach()
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/casarix-mime.xml DESTINATION share/mime/packages RENAME casarix.xml)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/org.casarix.Casarix.metainfo.xml DESTINATION share/metainfo)
# Installed straight into a prefix (not staged for a package, whose triggers do it), the desktop's
# databases of the prefix are refreshed where their tools are installed.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND \"\${update_mime}\" \"\${CMAKE_INSTALL_PREFIX}/share/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \"\${update_desktop}\" \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
    endif()
  endif()
")

# The Debian package: the install under /usr. The desktop's databases (file types, desktop entries,
# icons) are refreshed by the triggers of the packages that own them.
set(CPACK_PACKAGE_NAME casarix)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Casarix)
set(CPACK_PACKAGE_CONTACT "Casarix <casarix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Home designer: a house and its grounds in plan and in 3D")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The libraries the programs link (Debian 12's packages of them); OSMesa where the build renders
# through it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libqt6svg6, libopengl0, libglx0, libegl1, libglu1-mesa, libpng16-16, libjpeg62-turbo, libtiff6, zlib1g")
if(NOT CASARIX_GL_EGL)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libosmesa6")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils, ffmpeg, fonts-liberation2, fonts-dejavu-core")
include(CPack)

# The install checked as the desktop and the package tools see it (testing/install); not in a
# tree that builds only some modules' tests (the sanitizer tree), which makes no install.
if(TARGET casarix AND NOT CASARIX_TEST_ONLY)
  add_test(NAME InstallLaysOutADesktopProgram
           COMMAND bash ${CMAKE_SOURCE_DIR}/testing/install/install_check.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR}/shell/testing/two_floor_house.qro)
  set_tests_properties(InstallLaysOutADesktopProgram PROPERTIES LABELS install SKIP_RETURN_CODE 77 TIMEOUT 600 COST 500)
endif()
