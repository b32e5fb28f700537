# Helpers shared by every folder's CMakeLists.

function(skystunt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SKYSTUNT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# skystunt_library(NAME SOURCES a.cpp ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One engine or game folder, one static library; its include root is the repository,
# so code includes "engine/core/GameObject.h" and "game/data/GameSettings.h".
function(skystunt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  skystunt_warnings(${name})
endfunction()

# skystunt_test(NAME SOURCES a.cpp ... LIBS ...)
# A gtest binary whose cases CTest discovers just before running them, so a slow
# start-up never breaks the build.
function(skystunt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  skystunt_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SKYSTUNT_ASSETS=${SKYSTUNT_SOURCE_ASSETS}")
endfunction()
