# Fails when the difficulty chart in the generator's README no longer shows the committed levels:
# lexiloop-levelchart draws it again from assets/ and the drawing must match the committed PNG.
# Run as: cmake -DCHART=<lexiloop-levelchart> -DCOMMITTED=<repo>/tools/levelgen/difficulty-curve.png -DOUT=<scratch.png> -P CommittedChart.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${CHART} --out ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lexiloop-levelchart failed (${rc}):\n${err}")
endif()
file(SHA256 ${OUT} drawn)
file(SHA256 ${COMMITTED} committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "tools/levelgen/difficulty-curve.png no longer shows the committed levels (drawn now: ${OUT}). "
    "After regenerating the levels, redraw it: build/tools/levelchart/lexiloop-levelchart")
endif()
