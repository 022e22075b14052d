# Fails when code outside the platform layer includes SDL, SQLite, cairo, librsvg, fontconfig or
# libnotify headers, or when a platform header does (game code includes those headers).
# Run as: cmake -DSOURCE_DIR=<repo> -P LayerIncludes.cmake
# Not scanned: src/platform/*.cpp (the layer itself), tests/ (platform tests and the desktop play
# test make SDL events themselves), tools/artgen, a developer tool that draws the pictures
# with cairo and librsvg and links only the paintings' library, tools/levelchart, which draws the
# levels' difficulty chart with cairo, and tools/cloud, the server, which keeps
# its own SQLite database beside the platform layer.
set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL[^/]*\\.h|SDL2/|sqlite3|cairo|librsvg|rsvg|fontconfig/|libnotify/)")
file(GLOB_RECURSE files LIST_DIRECTORIES false
  ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/src/*.cpp
  ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp
  ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
set(offenders)
set(checked 0)
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  if(rel MATCHES "^src/platform/.*\\.cpp$" OR rel MATCHES "^tools/artgen/" OR rel MATCHES "^tools/levelchart/" OR rel MATCHES "^tools/cloud/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${f} lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offenders "${rel}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Outside library headers outside the platform layer's sources; put the code behind a platform interface:\n  ${text}")
endif()
message(STATUS "${checked} files checked")
