# Flags every target of ours takes. Build-time tools take project_warnings only, so the
# sanitizer build does not slow the art and sound bake down.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(GAME_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
# g++ 12 warns falsely about overlapping copies when an optimised build inlines a string joined
# with + ("a" + std::to_string(n)); the warning stays on for every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_warnings INTERFACE -Wno-restrict)
endif()

add_library(project_options INTERFACE)
target_link_libraries(project_options INTERFACE project_warnings)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})
# Optimised builds keep every function and datum in a section of its own, so the linker drops
# what the game never calls (about a tenth of the executable).
if(NOT GAME_SANITIZE)
  target_compile_options(project_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections> $<$<NOT:$<CONFIG:Debug>>:-fdata-sections>)
  target_link_options(project_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:LINKER:--gc-sections>)
endif()
if(GAME_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# Where resources are found when the game runs from the build tree: hand-made overrides first,
# then what the art and sound bake wrote, then the shipped content folder.
set(GAME_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content")
set(GAME_BAKED_DIR "${PROJECT_BINARY_DIR}/baked")
set(GAME_OVERRIDE_DIR "${PROJECT_SOURCE_DIR}/content/override")

# Adds the sources of one code folder as a static library: every .cpp below DIR.
function(add_folder_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  if(NOT srcs)
    # A folder that has no code yet still makes a library others can link.
    set(srcs "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE ${srcs} "// ${name} has no sources yet\n")
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC project_options)
endfunction()
