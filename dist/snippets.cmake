# Writes the snippet files the package installs with the built program itself, so that
# they hold its catalogue. Run with cmake -P and these variables:
#   BINARY  the built scenarnik
#   OUTPUT  the folder to write them in, made anew
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/UltiSnips")

# write_snippets(FORMAT [FOLDER] [TO FILE]): FILE takes what the program writes out.
function(write_snippets)
    cmake_parse_arguments(ARG "" "TO" "" ${ARGN})
    set(to)
    if(ARG_TO)
        set(to OUTPUT_FILE "${ARG_TO}")
    endif()
    execute_process(COMMAND "${BINARY}" --snippets ${ARG_UNPARSED_ARGUMENTS} ${to}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${BINARY} --snippets ${ARG_UNPARSED_ARGUMENTS} failed: ${status}")
    endif()
endfunction()

write_snippets(vscode TO "${OUTPUT}/scenarnik.code-snippets")
write_snippets(ultisnips TO "${OUTPUT}/UltiSnips/text_scenarnik.snippets")
write_snippets(yasnippet "${OUTPUT}/yasnippet/text-mode")
