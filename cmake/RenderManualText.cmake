# Renders the manual page as plain ASCII text, for systems without man: groff's overstrikes
# for bold, underline and bullets are dropped, each leaving its last character.
#   cmake -DGROFF=<groff> -DMANUAL_PAGE=<uptree.1> -DTEXT=<uptree.txt> -P RenderManualText.cmake

execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u "${MANUAL_PAGE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff -man -Tascii ${MANUAL_PAGE} (status ${status}):\n${err}")
endif()
string(ASCII 8 backspace)
string(REGEX REPLACE "[^\n]${backspace}" "" text "${text}")
file(WRITE "${TEXT}" "${text}")
