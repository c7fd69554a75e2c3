# Shared target helpers. Each source folder is one library whose sources are the folder's files.

add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 warns on valid coroutine and std::function code paths it cannot see through.
  target_compile_options(velmora_warnings INTERFACE -Wno-maybe-uninitialized -Wno-dangling-reference)
endif()

# velmora_library(NAME DIRS dir... [LIBS ...]): a static library of every .cpp directly in each DIR (a
# folder under src). The layers are enforced by what a library can include: its own folders' headers and
# what its LIBS expose, nothing else. Each library exposes only the headers directly in its DIRS, through a
# generated root of links in the build tree that keeps the `folder/Header.h` spelling; so
# `platform` exposes src/platform/*.h and not the adapters and the simulated device in its subfolders.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
    file(GLOB dir_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    file(MAKE_DIRECTORY ${root}/${dir})
    foreach(header IN LISTS dir_headers)
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${dir}/${header_name} SYMBOLIC)
    endforeach()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE velmora_warnings)
    target_include_directories(${name} PUBLIC ${root})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    target_include_directories(${name} INTERFACE ${root})
  endif()
endfunction()

# Programs, tests and benchmarks may use every layer.
add_library(velmora_all_layers INTERFACE)
target_include_directories(velmora_all_layers INTERFACE ${PROJECT_SOURCE_DIR}/src)

# velmora_test(NAME DIRS dir... LIBS ... [ENVIRONMENT var=value...]): one GoogleTest program of every .cpp
# directly in each DIR.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;ENVIRONMENT" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmora_test_support GTest::gtest GTest::gmock GTest::gtest_main velmora_all_layers velmora_warnings)
  target_compile_definitions(${name} PRIVATE VELMORA_CONTENT_DIR="${VELMORA_CONTENT_DIR}")
  set(properties LABELS unit TIMEOUT 120)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
