# Box2D's headers sit in a system folder, so include roots cannot keep them behind engine/physics:
# this check does. Only the physics sources and their internal PhysicsConvert.h may include Box2D;
# the public physics headers name its types by forward declaration. SDL needs no check: its include
# folder is only given to engine/sdl and to the tests of it.
# Run: cmake -DSOURCE_DIR=<repo> -P tests/CheckLayers.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp)
set(offenders "")
foreach(file IN LISTS sources)
  if(file MATCHES "^engine/physics/.*\\.cpp$" OR file STREQUAL "engine/physics/PhysicsConvert.h")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]box2d/")
  if(hits)
    list(APPEND offenders ${file})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Box2D is included outside the physics sources:\n  ${text}")
endif()
