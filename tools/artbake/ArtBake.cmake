# The picture bake. Every SVG handed to art_bake() becomes a PNG at the same resource path
# under GAME_BAKED_DIR, rendered at GAME_ART_SCALE pixels per game pixel; each picture is its
# own build rule, so an edit re-bakes only that picture. After all bake targets, art_index
# writes the manifest "pictures.txt" and the contact sheets (only what changed).
include_guard(GLOBAL)

set(GAME_ART_SCALE 2 CACHE STRING "Pixels per game pixel of the baked pictures")
# Opaque pictures (the backgrounds, the finished pictures, the map, the splash pictures) are
# baked as JPEG at this quality (colour at half resolution, as JPEG does by default), chosen on
# 1:1 and 3:1 crops of the pictures beside their PNGs: below it the thin ink lines start to
# ring; above it the pictures grow without a difference one can see.
set(GAME_JPEG_QUALITY 80 CACHE STRING "JPEG quality of the opaque baked pictures")
set(GAME_JPEG_PICTURES "^gfx/back/;^gfx/map/map$;^splash/" CACHE STRING
  "Resource paths (regular expressions) of the opaque pictures baked as JPEG")
# The backgrounds fill the screen behind everything else and are never zoomed: they are baked
# for the full-HD screen (1.5 pixels per game pixel: exactly its pixels), which keeps the
# installed game well under 25 MiB; larger screens show them a little softer.
set(GAME_BACKGROUND_SCALE 1.5 CACHE STRING "Pixels per game pixel of the backgrounds")
set(GAME_BACKGROUND_PICTURES "^gfx/back/" CACHE STRING
  "Resource paths (regular expressions) of the backgrounds baked at GAME_BACKGROUND_SCALE")

# Pictures drawn in a few flat colours are baked as indexed PNGs (a palette of 256 colours keeps
# their anti-aliased edges; the files are 40 % of the full-colour ones): the high-contrast tile set,
# which keeps the installed game under 25 MiB.
set(GAME_INDEXED_PICTURES "^gfx/tile_contrast/" CACHE STRING
  "Resource paths (regular expressions) of the pictures baked as indexed PNGs")

# art_bake(<target> ROOT <dir> SVGS <file>... [DEPENDS <file-or-target>...])
# ROOT is the folder the resource paths are taken relative to; DEPENDS are extra inputs
# (a generator that writes the SVGs, for example).
function(art_bake target)
  cmake_parse_arguments(A "" "ROOT" "SVGS;DEPENDS" ${ARGN})
  set(palette ${GAME_CONTENT_DIR}/art/palette.txt)
  set(outs)
  set(names "")
  foreach(svg ${A_SVGS})
    file(RELATIVE_PATH rel ${A_ROOT} ${svg})
    string(REGEX REPLACE "\\.svg$" "" res ${rel})
    set(ext png)
    foreach(pattern ${GAME_JPEG_PICTURES})
      if(res MATCHES "${pattern}")
        set(ext jpg)
      endif()
    endforeach()
    set(scale ${GAME_ART_SCALE})
    foreach(pattern ${GAME_BACKGROUND_PICTURES})
      if(res MATCHES "${pattern}")
        set(scale ${GAME_BACKGROUND_SCALE})
      endif()
    endforeach()
    set(colours)
    foreach(pattern ${GAME_INDEXED_PICTURES})
      if(res MATCHES "${pattern}")
        set(colours --colours 256)
      endif()
    endforeach()
    set(png ${GAME_BAKED_DIR}/${res}.${ext})
    set(meta ${PROJECT_BINARY_DIR}/art_meta/${res}.txt)
    add_custom_command(OUTPUT ${png} ${meta}
      COMMAND artbake render --palette ${palette} --scale ${scale} --meta ${meta}
              --jpeg-quality ${GAME_JPEG_QUALITY} ${colours} ${svg} ${png}
      DEPENDS ${svg} artbake ${palette} ${A_DEPENDS}
      COMMENT "Baking ${res}"
      VERBATIM)
    list(APPEND outs ${png})
    string(APPEND names "${res}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/art_lists/${target}.txt "${names}")
  add_custom_target(${target} ALL DEPENDS ${outs})
  set_property(GLOBAL APPEND PROPERTY GAME_ART_TARGETS ${target})
endfunction()

function(_art_index)
  get_property(targets GLOBAL PROPERTY GAME_ART_TARGETS)
  set(lists)
  foreach(t ${targets})
    list(APPEND lists ${PROJECT_BINARY_DIR}/art_lists/${t}.txt)
  endforeach()
  add_custom_target(art_index ALL
    COMMAND artbake index --baked ${GAME_BAKED_DIR} --meta ${PROJECT_BINARY_DIR}/art_meta
            --contact ${PROJECT_BINARY_DIR}/contact ${lists}
    COMMENT "Indexing baked pictures"
    VERBATIM)
  if(targets)
    add_dependencies(art_index ${targets})
  endif()
endfunction()

# Runs once every tool folder has added its bake targets.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _art_index)
