# Fails when lexiloop-levelgen, run on this machine's word lists, no longer writes the committed
# content byte for byte: a file that differs, one it writes that is not committed, or a committed
# generated file it no longer writes. A word-list edit once changed 39 levels unnoticed.
# Run as: cmake -DGENERATOR=<lexiloop-levelgen> -DASSETS=<repo>/assets -DOUT=<scratch> -P CommittedContent.cmake
set(owned Levels Chapters QuestDefinitions.json Definitions)  # what the generator writes, as its README lists

# A clean folder, so a file left by an earlier run cannot pass for one written now.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} --assets ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lexiloop-levelgen failed (${rc}):\n${err}")
endif()

function(generated_files root out)
  set(found)
  foreach(entry IN LISTS owned)
    if(IS_DIRECTORY ${root}/${entry})
      file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/${entry}/*)
      list(APPEND found ${files})
    elseif(EXISTS ${root}/${entry})
      list(APPEND found ${entry})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE ${OUT} ${OUT}/*)
generated_files(${ASSETS} committed)
list(LENGTH written writtenCount)
if(writtenCount EQUAL 0)
  message(FATAL_ERROR "lexiloop-levelgen wrote nothing into ${OUT}")
endif()

# Only the owned folders count as committed generated files, so a file written anywhere else is
# reported as not committed even when assets/ has one by that name.
set(extra ${written})
if(committed)
  list(REMOVE_ITEM extra ${committed})
endif()
set(committedOnly ${committed})
list(REMOVE_ITEM committedOnly ${written})
set(both ${written})
if(extra)
  list(REMOVE_ITEM both ${extra})
endif()
set(differ)
foreach(f IN LISTS both)
  file(SHA256 ${OUT}/${f} a)
  file(SHA256 ${ASSETS}/${f} b)
  if(NOT a STREQUAL b)
    list(APPEND differ ${f})
  endif()
endforeach()

set(report)
function(add_to_report names title)
  list(LENGTH names n)
  if(n EQUAL 0)
    return()
  endif()
  list(SORT names COMPARE NATURAL)
  list(SUBLIST names 0 8 first)
  list(JOIN first "\n    " text)
  if(n GREATER 8)
    string(APPEND text "\n    ...")
  endif()
  string(APPEND report "\n  ${n} ${title}:\n    ${text}")
  set(report "${report}" PARENT_SCOPE)
endfunction()
add_to_report("${differ}" "differ from the committed file")
add_to_report("${extra}" "written but not committed")
add_to_report("${committedOnly}" "committed but no longer written")
if(report)
  message(FATAL_ERROR "lexiloop-levelgen no longer reproduces the committed content in assets/ "
    "(its output is in ${OUT}):${report}\n"
    "If the change to the word lists or the generator is meant, regenerate and commit assets/: "
    "cmake --build build --target lexiloop-levelgen && build/tools/levelgen/lexiloop-levelgen "
    "(it rewrites assets/). Otherwise undo the change "
    "(tools/levelgen/*.txt, the installed wamerican/hunspell-en-us packages, the generator's code).")
endif()
list(LENGTH committed committedCount)
message(STATUS "${writtenCount} written files match the ${committedCount} committed ones")
