# Writes the manual page from what the built program itself says, so that the page and
# `scenarnik --help` never differ. Run with cmake -P and these variables:
#   BINARY    the built scenarnik
#   METAINFO  the AppStream file, whose release entry for this version gives the page's date
#   SUMMARY   the one-line description for the NAME section
#   SECTIONS  roff kept in the repository for what --help does not say (the window, the
#             exit status, files, where to report errors), put after the help text
#   OUTPUT    the gzipped page to write
cmake_minimum_required(VERSION 3.22)

function(run_program option result)
    execute_process(COMMAND "${BINARY}" ${option}
        OUTPUT_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${BINARY} ${option} failed: ${status}")
    endif()
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

# Plain text as roff: a backslash is printed by \e, a hyphen-minus is \- so that options
# copied from the page still work, and a line may not start with a control character.
function(roff_escape text result)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

run_program(--version version_output)
string(STRIP "${version_output}" version_line)
if(NOT version_line MATCHES "^scenarnik ([^ ]+)$")
    message(FATAL_ERROR "unexpected --version output: ${version_output}")
endif()
set(version "${CMAKE_MATCH_1}")

file(READ "${METAINFO}" metainfo)
string(REPLACE "." "\\." version_pattern "${version}")
if(NOT metainfo MATCHES "<release version=\"${version_pattern}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "${METAINFO} has no release entry for version ${version}")
endif()
set(date "${CMAKE_MATCH_1}")

# The help text is cut into lines by hand: a CMake list would also split at semicolons
# and join lines across an unmatched square bracket.
function(pop_line text_var line_var)
    string(FIND "${${text_var}}" "\n" end)
    if(end EQUAL -1)
        set(${line_var} "${${text_var}}" PARENT_SCOPE)
        set(${text_var} "" PARENT_SCOPE)
    else()
        string(SUBSTRING "${${text_var}}" 0 ${end} line)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${${text_var}}" ${end} -1 rest)
        set(${line_var} "${line}" PARENT_SCOPE)
        set(${text_var} "${rest}" PARENT_SCOPE)
    endif()
endfunction()

run_program(--help help)
pop_line(help usage)
if(NOT usage MATCHES "^[^:]+: *(scenarnik.*)$")
    message(FATAL_ERROR "the first line of --help is not a usage line: ${usage}")
endif()
# The usage line and any "or: scenarnik ..." lines right after it make the synopsis.
function(synopsis_line text result)
    roff_escape("${text}" text)
    string(REGEX REPLACE "^scenarnik" "\\\\fBscenarnik\\\\fR" text "${text}")
    set(${result} "${text}\n" PARENT_SCOPE)
endfunction()
synopsis_line("${CMAKE_MATCH_1}" synopsis)
while(help MATCHES "^ *[^ :]+: *(scenarnik[^\n]*)\n")
    synopsis_line("${CMAKE_MATCH_1}" line)
    string(APPEND synopsis ".br\n${line}")
    pop_line(help line)
endwhile()

set(page ".TH SCENARNIK 1 \"${date}\" \"scenarnik ${version}\" \"Сценарник\"\n")
# Words stay whole, so that options and commands can be copied from the page as they are.
string(APPEND page ".nh\n.ad l\n")
roff_escape("${SUMMARY}" summary)
string(APPEND page ".SH ИМЯ\nscenarnik \\- ${summary}\n")
string(APPEND page ".SH ОБЗОР\n${synopsis}")
string(APPEND page ".SH ОПИСАНИЕ\n")

# The rest of --help: prose lines are filled into paragraphs; "  -x, --long  text" lines
# become tagged paragraphs, with deeper-indented lines after them continuing the text;
# any other indented line (an example command) keeps its line as it is.
set(state prose)
while(NOT help STREQUAL "")
    pop_line(help line)
    if(line STREQUAL "")
        if(state STREQUAL "example")
            string(APPEND page ".fi\n.RE\n")
        endif()
        set(state gap)
        continue()
    endif()
    if(line MATCHES "^ +(-[^ ]+( [^ ]+)*)(  +([^ ].*))?$")
        roff_escape("${CMAKE_MATCH_1}" tag)
        roff_escape("${CMAKE_MATCH_4}" text)
        if(state STREQUAL "example")
            string(APPEND page ".fi\n.RE\n")
        endif()
        string(APPEND page ".TP\n\\fB${tag}\\fR\n")
        if(NOT text STREQUAL "")
            string(APPEND page "${text}\n")
        endif()
        set(state option)
    elseif(state STREQUAL "option" AND line MATCHES "^      +([^ ].*)$")
        roff_escape("${CMAKE_MATCH_1}" text)
        string(APPEND page "${text}\n")
    elseif(line MATCHES "^ +([^ ].*)$")
        roff_escape("${CMAKE_MATCH_1}" text)
        if(NOT state STREQUAL "example")
            string(APPEND page ".PP\n.RS\n.nf\n")
            set(state example)
        endif()
        string(APPEND page "${text}\n")
    else()
        roff_escape("${line}" text)
        if(state STREQUAL "example")
            string(APPEND page ".fi\n.RE\n")
        endif()
        if(NOT state STREQUAL "prose")
            string(APPEND page ".PP\n")
        endif()
        string(APPEND page "${text}\n")
        set(state prose)
    endif()
endwhile()
if(state STREQUAL "example")
    string(APPEND page ".fi\n.RE\n")
endif()

if(DEFINED SECTIONS)
    file(READ "${SECTIONS}" sections)
    string(APPEND page "${sections}")
endif()

get_filename_component(directory "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME_WLE)
file(WRITE "${directory}/${name}" "${page}")
# Debian wants manual pages gzipped at the highest level, without a timestamp.
execute_process(COMMAND gzip -9nf "${directory}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed: ${status}")
endif()
