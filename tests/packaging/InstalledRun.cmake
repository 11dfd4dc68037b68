# Installs the build into a fresh prefix and runs the installed game headless from another
# working folder, with no content folder named anywhere: it must find everything beside its
# executable. Then checks what the desktop needs is in place.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DGAME=<id> -DAPP=<app id> -P InstalledRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere" "${WORK}/data")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/${GAME} share/applications/${APP}.desktop share/metainfo/${APP}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP}.svg share/icons/hicolor/48x48/apps/${APP}.png
    share/icons/hicolor/512x512/apps/${APP}.png share/man/man6/${GAME}.6
    share/${GAME}/content/buildsettings.xml share/${GAME}/baked/pictures.txt)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Installed without symbols or debug information, whatever the build type.
execute_process(COMMAND readelf -S --wide "${prefix}/bin/${GAME}" RESULT_VARIABLE rc OUTPUT_VARIABLE sections)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf cannot read the installed executable (${rc})")
endif()
if(sections MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "the installed executable keeps its symbols or debug information")
endif()
foreach(f share/${GAME}/content/art share/${GAME}/content/layouts share/${GAME}/content/audio)
  if(EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "installed, but only the build reads it: ${f}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MOSSBROOK_CONTENT_DIR --unset=MOSSBROOK_DATA_DIR
    "${prefix}/bin/${GAME}" --headless --frames 30 --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}/elsewhere"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${log}")
endif()
foreach(line "Content folder ${prefix}/share/${GAME}/content" "Quit after 30 frames in the scene mainmenu")
  string(FIND "${log}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the installed game's log lacks \"${line}\":\n${log}")
  endif()
endforeach()
foreach(bad "cannot be found" "no picture" "no sound" "cannot be loaded")
  string(FIND "${log}" "${bad}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the installed game's log says \"${bad}\":\n${log}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
