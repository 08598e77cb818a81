# The layers of the tree and which ones each may include, written once here:
#
#   host -> login/station -> station/core and dialogs -> labels/devices -> session -> env -> db -> db/engine
#
# A folder includes its own headers and those of the layers below it. Of the
# two forms of the station, the station includes the login (the login's lists
# are the station's line and process choices) and never the other way: the
# login opens the station through the factory the host gives it when it
# creates the login (login::FabricaEstacao) and hands it a context value of the core
# (station/core/contexto.h). The station's core includes no form: it sits
# below the dialogs, beside labels and devices, so it never opens a window.
# labels reaches the peripherals' settings and the dialogs its forms use.
# Nothing includes a test's header except the tests.
#
# Run as a test (ctest -L frame): cmake -DSOURCE_DIR=<tree> -P include_directions.cmake
# It reads every #include "..." line of the layers' sources and fails, listing
# each one, when a file includes a layer it may not.

cmake_minimum_required(VERSION 3.25)

set(LAYERS
  "db/engine:"
  "db:db/engine"
  "env:db db/engine"
  "session:env db db/engine"
  "dialogs:session env db db/engine"
  "devices:session env db db/engine"
  "labels:devices dialogs session env db db/engine"
  "station/core:labels devices session env db db/engine"
  "login:station/core labels devices dialogs session env db db/engine"
  "station:station/core login labels devices dialogs session env db db/engine"
  "host:login station station/core labels devices dialogs session env db db/engine"
  "apps:host login station station/core labels devices dialogs session env db db/engine"
  # A bench sits on top, like a program: the road of one box drives the station window.
  "bench:station station/core login labels devices dialogs session env db db/engine"
)
# Folders that are no layer but that a layer must not include.
set(NOT_INCLUDED tests)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<the source tree>")
endif()

set(folders)
foreach(entry ${LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(APPEND folders ${folder})
endforeach()

# The layer a path lies in: the longest layer folder it starts with.
function(layer_of path out)
  set(best "")
  foreach(folder ${folders} ${NOT_INCLUDED})
    string(LENGTH "${folder}" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    string(LENGTH "${path}" plen)
    if(head STREQUAL folder AND plen GREATER len)
      string(SUBSTRING "${path}" ${len} 1 next)
      string(LENGTH "${best}" blen)
      if(next STREQUAL "/" AND len GREATER blen)
        set(best "${folder}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations)
set(checked 0)
foreach(entry ${LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  set(allowed ${folder})
  list(GET parts 1 below)
  string(REPLACE " " ";" below "${below}")
  list(APPEND allowed ${below})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.hpp)
  foreach(file ${files})
    layer_of(${file} own)
    if(NOT own STREQUAL folder)
      continue()   # a file of a deeper layer folder (db/engine inside db) is checked as its own
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      layer_of(${included} target)
      if(target STREQUAL "")
        continue()   # generated or local headers
      endif()
      list(FIND allowed ${target} ok)
      if(ok EQUAL -1)
        list(APPEND violations "${file}: #include \"${included}\" (${folder} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${listed}")
endif()
message(STATUS "${checked} files checked: every include follows the layers")
