# Where `cmake --install` puts the game, and the Debian package CPack makes of that.
#
#   bin/mossbrook                                the executable
#   share/mossbrook/content, share/mossbrook/baked   what it loads (found beside the executable)
#   share/applications/<app id>.desktop          the menu entry
#   share/metainfo/<app id>.metainfo.xml         the software centre's page
#   share/icons/hicolor/{scalable,NxN}/apps/     the icon, as SVG and PNGs baked from its source
#   share/man/man6/mossbrook.6                   the manual page, made from --help
include(GNUInstallDirs)

set(GAME_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/${GAME_ID}")
set(GAME_ICON_SOURCE "${GAME_CONTENT_DIR}/art/icon/${GAME_ID}.svg")
set(GAME_ICON_SIZES 48 64 128 256 512)

install(TARGETS ${GAME_ID} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed executable carries no symbols or debug information, whatever the build type and
# with or without --strip (the default build type's debug information alone is many megabytes);
# the build tree keeps its own for debuggers and profiles.
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${GAME_ID}\")")
endif()

# The content folder without what only the build reads (art, layout and sound sources) and
# without a developer's own override pictures.
install(DIRECTORY ${GAME_CONTENT_DIR}/ DESTINATION ${GAME_SHARE_DIR}/content
  PATTERN "art" EXCLUDE
  PATTERN "layouts" EXCLUDE
  PATTERN "audio" EXCLUDE
  PATTERN "override" EXCLUDE
  PATTERN ".keep" EXCLUDE
  PATTERN "*.md" EXCLUDE)
# The bake removes a picture's PNG when it writes it as JPEG (and the other way round), so the
# folder holds only what the current bake made.
install(DIRECTORY ${GAME_BAKED_DIR}/ DESTINATION ${GAME_SHARE_DIR}/baked
  PATTERN "*.tmp-*" EXCLUDE)

# The icon: the art source with its palette filled in, and PNGs at the usual sizes.
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_outputs ${icon_dir}/${GAME_APP_ID}.svg)
add_custom_command(OUTPUT ${icon_dir}/${GAME_APP_ID}.svg
  COMMAND artbake svg --palette ${GAME_CONTENT_DIR}/art/palette.txt ${GAME_ICON_SOURCE} ${icon_dir}/${GAME_APP_ID}.svg
  DEPENDS artbake ${GAME_ICON_SOURCE} ${GAME_CONTENT_DIR}/art/palette.txt
  COMMENT "Writing the scalable icon" VERBATIM)
install(FILES ${icon_dir}/${GAME_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${GAME_ICON_SIZES})
  set(png ${icon_dir}/${size}x${size}/${GAME_APP_ID}.png)
  # The source is 64 game pixels wide.
  math(EXPR milli "${size} * 1000 / 64")
  set(scale "${milli}")
  string(REGEX REPLACE "([0-9][0-9][0-9])$" ".\\1" scale "${scale}")
  add_custom_command(OUTPUT ${png}
    COMMAND artbake render --palette ${GAME_CONTENT_DIR}/art/palette.txt --scale ${scale}
            --meta ${icon_dir}/${size}.txt ${GAME_ICON_SOURCE} ${png}
    DEPENDS artbake ${GAME_ICON_SOURCE} ${GAME_CONTENT_DIR}/art/palette.txt
    COMMENT "Baking the ${size} px icon" VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_outputs})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${GAME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${GAME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is the game's own --help, laid out by help2man.
set(man_page ${PROJECT_BINARY_DIR}/man/${GAME_ID}.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          help2man --no-info --section=6 --name "mahjong solitaire with a story"
          --output=${man_page} $<TARGET_FILE:${GAME_ID}>
  DEPENDS ${GAME_ID}
  COMMENT "Writing the manual page" VERBATIM)
add_custom_target(man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB in a release build. The libraries come from dpkg-shlibdeps; the fonts the game
# opens by file name at run time are no library any scan finds.
set(CPACK_PACKAGE_NAME ${GAME_ID})
set(CPACK_PACKAGE_VENDOR "The Mossbrook team")
set(CPACK_PACKAGE_CONTACT "The Mossbrook team <team@mossbrook.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mahjong solitaire through the story of a town coming back to life")
set(CPACK_PACKAGE_DESCRIPTION "Clear boards of stacked tiles by removing free pairs of equal faces, and bring\n a small town and the nature around it back to life, level by level.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mossbrook.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa")
include(CPack)
