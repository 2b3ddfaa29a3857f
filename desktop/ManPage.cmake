# Makes the manual page catcafe.6 from the program's own --help, so the page lists exactly the
# options the program takes. Run as a script:
#   cmake -DPROGRAM=<catcafe> -DTEMPLATE=<catcafe.6.in> -DDATADIR=<data folder> -DOUTPUT=<catcafe.6> -P ManPage.cmake
# The template holds the fixed sections; @SUMMARY@, @VERSION@ and @OPTIONS@ are filled in here,
# @DATADIR@ is the installed data folder's parent (<prefix>/share).
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "catcafe --help failed (${status}); no manual page")
endif()
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)

# Roff text: backslashes first, then hyphens (so options print as hyphens, not dashes), and a line
# that would start with a control character is guarded.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Brackets and semicolons would be taken for list syntax: they travel as placeholders.
string(REPLACE "[" "@LB@" help "${help}")
string(REPLACE "]" "@RB@" help "${help}")
string(REPLACE ";" "@SC@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(summary "")
set(options "")
set(in_options FALSE)
foreach(line IN LISTS lines)
  if(summary STREQUAL "" AND NOT line STREQUAL "")
    set(summary "${line}")
  elseif(line MATCHES "^Options:")
    set(in_options TRUE)
  elseif(in_options AND line MATCHES "^  (-[^ ].*)$")
    # "  --scene INT   Open a scene ...": the option, then its text after two or more spaces.
    set(entry "${CMAKE_MATCH_1}")
    set(text "")
    if(entry MATCHES "^([^ ]+( [^ ]+)*)   *([^ ].*)$")
      set(entry "${CMAKE_MATCH_1}")
      set(text "${CMAKE_MATCH_3}")
    endif()
    roff("${entry}" entry)
    string(APPEND options ".TP\n.B ${entry}\n")
    if(NOT text STREQUAL "")
      roff("${text}" text)
      string(APPEND options "${text}\n")
    endif()
  elseif(in_options AND line MATCHES "^      +([^ ].*)$")
    roff("${CMAKE_MATCH_1}" text)  # the text of the option above, on a line of its own
    string(APPEND options "${text}\n")
  endif()
endforeach()

# "Cat Café: run a café ..." -> "run a café ..." for the NAME line.
string(REGEX REPLACE "^[^:]*: *" "" summary "${summary}")
string(REGEX REPLACE "\\.$" "" summary "${summary}")
roff("${summary}" SUMMARY)
roff("${version}" VERSION)
set(OPTIONS "${options}")
foreach(name SUMMARY VERSION OPTIONS)
  string(REPLACE "@LB@" "[" ${name} "${${name}}")
  string(REPLACE "@RB@" "]" ${name} "${${name}}")
  string(REPLACE "@SC@" ";" ${name} "${${name}}")
endforeach()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
