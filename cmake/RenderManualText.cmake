# Renders the manual page as plain text for the Windows console, for systems without man:
# groff's overstrikes for bold, underline and bullets are dropped, each leaving its last
# character, and the box-drawing characters of the example drawings are written as the code
# page 437 bytes that uptree.exe writes, so the console shows them as it shows the drawing.
#   cmake -DGROFF=<groff> -DMANUAL_PAGE=<uptree.1> -DTEXT=<uptree.txt> -P RenderManualText.cmake

function(render page result)
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u "${page}"
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "groff -man -Tascii ${MANUAL_PAGE} (status ${status}):\n${err}")
  endif()
  string(ASCII 8 backspace)
  string(REGEX REPLACE "[^\n]${backspace}" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# groff's ASCII device draws the box-drawing glyphs with the fallbacks the page defines for them
# (.fchar), or as "|" for the vertical line, which it counts as a glyph of its own. Here each
# becomes a marker that the rendered page does not hold otherwise (.char, which holds for every
# device), and each marker then the glyph's byte in code page 437.
set(glyphs u251C u2514 u2502)
set(markers "{" "}" "@")
set(bytes 195 192 179)
render("${MANUAL_PAGE}" plain)
file(READ "${MANUAL_PAGE}" source)
foreach(i RANGE 2)
  list(GET glyphs ${i} glyph)
  list(GET markers ${i} marker)
  string(FIND "${plain}" "${marker}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${MANUAL_PAGE} shows \"${marker}\", the marker of ${glyph} here")
  endif()
  string(REGEX REPLACE "\n\\.fchar \\\\\\[${glyph}\\] [^\n]*" "\n.char \\\\[${glyph}] ${marker}"
    source "${source}")
endforeach()
set(marked_page "${TEXT}.marked.1")
file(WRITE "${marked_page}" "${source}")
render("${marked_page}" text)
file(REMOVE "${marked_page}")
foreach(i RANGE 2)
  list(GET markers ${i} marker)
  list(GET bytes ${i} code)
  string(ASCII ${code} byte)
  string(REPLACE "${marker}" "${byte}" text "${text}")
endforeach()
file(WRITE "${TEXT}" "${text}")
