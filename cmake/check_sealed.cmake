# Fails when the game or the executable includes an engine internal header (…/detail/…).
# Run with -DROOT=<source dir>; the build runs it on every build and CTest as sealed_engine.
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${ROOT}/src/game/*.h" "${ROOT}/src/game/*.cpp" "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
set(found "")
foreach(f IN LISTS sources)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^\">]*detail/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    string(APPEND found "  ${rel}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "engine internals (detail/ headers) included outside the engine:\n${found}")
endif()
