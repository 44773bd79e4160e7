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
# their symbols and the notes and comments of the build, as the package tools strip them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"${CMAKE_STRIP}\")
    file(GLOB_RECURSE files LIST_DIRECTORIES false \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CASARIX_INSTALL_PROGRAMS}/*\")
    foreach(file IN LISTS files)
      if(NOT IS_SYMLINK \"\${file}\")
        file(READ \"\${file}\" head LIMIT 4 HEX)
        if(head STREQUAL \"7f454c46\")
          execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"\${file}\")
        endif()
      endif()
    endforeach()
  endif()
")

# The launchers: links from bin/ to the programs of the program folder, made in the build folder
# and installed as files, so that the install's manifest lists them.
set(CASARIX_LAUNCHERS "casarix:casarix" "casarix-scalekit:scalekit" "casarix-animator:PlugIns/Davurezi/davurezi"
                      "casarix-carcassa:PlugIns/Carcassa/carcassa" "casarix-shapewright:shapewright")
set(CASARIX_LAUNCHER_LINKS)
foreach(launcher IN LISTS CASARIX_LAUNCHERS)
  string(REPLACE ":" ";" parts "${launcher}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install/bin)
  file(CREATE_LINK ../${CASARIX_INSTALL_PROGRAMS}/${target} ${CMAKE_BINARY_DIR}/install/bin/${name} SYMBOLIC)
  list(APPEND CASARIX_LAUNCHER_LINKS ${CMAKE_BINARY_DIR}/install/bin/${name})
endforeach()
install(FILES ${CASARIX_LAUNCHER_LINKS} DESTINATION bin)

# The desktop entries name the install's paths, known when it runs: made then, and installed as
# files (which the manifest lists).
install(CODE "
  set(BIN \"\${CMAKE_INSTALL_PREFIX}/bin\")
  set(PROGRAMS \"\${CMAKE_INSTALL_PREFIX}/${CASARIX_INSTALL_PROGRAMS}\")
  set(entries)
  foreach(entry Casarix Scalekit Animator Carcassa Shapewright)
    configure_file(\"${CMAKE_SOURCE_DIR}/resources/desktop/org.casarix.\${entry}.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/install/applications/org.casarix.\${entry}.desktop\" @ONLY)
    list(APPEND entries \"${CMAKE_BINARY_DIR}/install/applications/org.casarix.\${entry}.desktop\")
  endforeach()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES \${entries})
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/casarix-mime.xml DESTINATION share/mime/packages RENAME casarix.xml)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/org.casarix.Casarix.metainfo.xml DESTINATION share/metainfo)

# The manual pages of the launchers, the copyright file and the changelog, compressed at build time
# as the package tools compress them (no name or time in the gzip header).
set(CASARIX_COMPRESSED)
set(CASARIX_MANUAL_PAGES)
foreach(page casarix casarix-scalekit casarix-animator casarix-carcassa casarix-shapewright)
  list(APPEND CASARIX_MANUAL_PAGES ${CMAKE_BINARY_DIR}/install/man/${page}.1.gz)
  list(APPEND CASARIX_COMPRESSED "resources/man/${page}.1:install/man/${page}.1.gz")
endforeach()
list(APPEND CASARIX_COMPRESSED "resources/package/changelog:install/doc/changelog.gz")
set(CASARIX_COMPRESSED_OUTPUTS)
foreach(pair IN LISTS CASARIX_COMPRESSED)
  string(REPLACE ":" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  get_filename_component(folder ${CMAKE_BINARY_DIR}/${to} DIRECTORY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${to}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND sh -c "gzip -9n < '${CMAKE_SOURCE_DIR}/${from}' > '${CMAKE_BINARY_DIR}/${to}'"
                     DEPENDS ${CMAKE_SOURCE_DIR}/${from} VERBATIM)
  list(APPEND CASARIX_COMPRESSED_OUTPUTS ${CMAKE_BINARY_DIR}/${to})
endforeach()
add_custom_target(casarix_install_pages ALL DEPENDS ${CASARIX_COMPRESSED_OUTPUTS})
install(FILES ${CASARIX_MANUAL_PAGES} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${CMAKE_BINARY_DIR}/install/doc/changelog.gz
        DESTINATION share/doc/casarix)

# Installed straight into a prefix (not staged for a package, whose triggers do it), the desktop's
# databases of the prefix are refreshed where their tools are installed; the files the tools made
# that were not there before go into the install's manifest, so that removing what it lists leaves
# no database naming what was removed.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    set(share \"\${CMAKE_INSTALL_PREFIX}/share\")
    file(GLOB_RECURSE before LIST_DIRECTORIES false \"\${share}/mime/*\" \"\${share}/applications/*.cache\")
    if(update_mime)
      execute_process(COMMAND \"\${update_mime}\" \"\${share}/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \"\${update_desktop}\" \"\${share}/applications\")
    endif()
    file(GLOB_RECURSE after LIST_DIRECTORIES false \"\${share}/mime/*\" \"\${share}/applications/*.cache\")
    foreach(file IN LISTS after)
      list(FIND before \"\${file}\" known)
      if(known EQUAL -1)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
      endif()
    endforeach()
  endif()
")

# The Debian package: the install under /usr. The desktop's databases (file types, desktop entries,
# icons) are refreshed by the triggers of the packages that own them.
set(CPACK_PACKAGE_NAME casarix)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Casarix)
set(CPACK_PACKAGE_CONTACT "The Casarix developers <developers@casarix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Home designer: a house and its grounds in plan and in 3D")
set(CPACK_PACKAGE_DESCRIPTION "Casarix draws the floors, walls, doors, windows, roofs, stairs, decks,
plants and terrain of a house in plan, shows the house at once in a live 3D
view, renders and prints it, and exchanges it as DXF, VRML and pictures.
Its libraries furnish it with objects, materials, plants and templates.
.
Four companions work on the same design: Scalekit prints the templates of
a scale model, the animator films walk-throughs, Carcassa designs cabinets
and Shapewright models 3D objects.")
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
