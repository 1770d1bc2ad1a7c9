# Copies the default pack, breaks one file of each kind and expects content-check to fail with
# a message naming each broken file and the place in it.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SRC}/" DESTINATION "${WORK}")
file(WRITE "${WORK}/scenes/Sandbox.json" "{\"type\":\"scene\",\"objects\":[{\"name\":\"A\",")
file(READ "${WORK}/levels/tiles.tsj" tileset)
string(REPLACE "tiles.png" "missing.png" tileset "${tileset}")
file(WRITE "${WORK}/levels/tiles.tsj" "${tileset}")
execute_process(COMMAND "${CHECKER}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "content-check passed a broken pack")
endif()
foreach(expected
    "error: scenes/Sandbox.json: line 1, column 40: invalid JSON"
    "error: levels/tiles.tsj: /image: missing image sprites/missing.png")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing message: ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
