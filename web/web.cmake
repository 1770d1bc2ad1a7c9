# The web build (emscripten, scripts/web-build.sh): the C++20 library pieces its C++ library
# lacks, exceptions (content loading catches them), the libraries' target names, and the
# page's link options. Included by the top CMakeLists.txt only when building for the web.

include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Static installs of the SDL libraries name their targets NAME::NAME-static only.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The game as brightpath.js + .wasm + .data (the content pack, preloaded at /content) for
# web/index.html. The browser drives the frames: no ASYNCIFY.
function(bp_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
      -sALLOW_MEMORY_GROWTH=1
      -sENVIRONMENT=web
      -sEXPORTED_RUNTIME_METHODS=FS
      -lidbfs.js
      # SDL built from source asks for these JS helpers, which the linker does not add itself.
      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/library_funcs.json"
      "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
      "SHELL:--exclude-file */src")
endfunction()
