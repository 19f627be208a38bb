# Every folder under src/ is a static library of its own; the libraries of the
# subsystems call one another freely, so executables link them as one group.
set(Q2_MODULES "" CACHE INTERNAL "")

function(q2_add_module name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(q2_${name} STATIC ${srcs})
  # The same objects also make the shared library the Java side loads.
  set_target_properties(q2_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(q2_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(NOT name STREQUAL "engine")
    target_link_libraries(q2_${name} PUBLIC q2_engine)
  endif()
  target_link_libraries(q2_${name} PUBLIC SQLiteCpp SQLite::SQLite3 PkgConfig::SODIUM Threads::Threads)
  target_compile_definitions(q2_${name} PUBLIC RAPIDJSON_HAS_STDSTRING=1)
  set(Q2_MODULES ${Q2_MODULES} q2_${name} CACHE INTERNAL "")
endfunction()

# Links every module into an executable, resolving calls between modules.
function(q2_link_all target)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${Q2_MODULES}>")
  foreach(m ${Q2_MODULES})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${m},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(${target} PRIVATE SQLiteCpp SQLite::SQLite3 PkgConfig::SODIUM Threads::Threads)
  target_compile_definitions(${target} PRIVATE RAPIDJSON_HAS_STDSTRING=1)
endfunction()

# One test executable per folder under tests/.
function(q2_add_test_area area)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${area}_tests ${srcs} ${Q2_TEST_SUPPORT_SOURCES})
  target_include_directories(${area}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  q2_link_all(${area}_tests)
  target_link_libraries(${area}_tests PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${area}_tests PRIVATE
    Q2_SOURCE_DIR="${CMAKE_SOURCE_DIR}" Q2_ASSETS_DIR="${Q2_ASSETS_BUILD_DIR}" Q2_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    Q2_DESKTOP_BINARY="$<TARGET_FILE:quazzle2-desktop>")
  add_dependencies(${area}_tests q2_assets quazzle2-desktop)
  gtest_discover_tests(${area}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The library as the app's Java side loads it: every module of src/ but the
# desktop host in one shared object that exports only the native entries
# (Java_... and JNI_OnLoad, cmake/native-entries.map). Extra sources (a test's
# own entries) are linked in after the modules.
function(q2_add_shared_library name)
  # A library needs a source of its own; all its code is in the modules.
  set(own ${CMAKE_BINARY_DIR}/shared-library-${name}.cpp)
  file(CONFIGURE OUTPUT ${own} CONTENT "// ${name}: the modules of src/ linked whole.\n")
  add_library(${name} SHARED ${own} ${ARGN})
  set(modules ${Q2_MODULES})
  list(REMOVE_ITEM modules q2_desktop)
  set(archives "")
  foreach(m ${modules})
    list(APPEND archives "$<TARGET_FILE:${m}>")
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${m},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  add_dependencies(${name} ${modules})
  set(entries ${CMAKE_SOURCE_DIR}/cmake/native-entries.map)
  # After the archives: what the modules themselves link (SQLite, libsodium, ...).
  set(dependencies "")
  foreach(m ${modules})
    list(APPEND dependencies "$<TARGET_PROPERTY:${m},INTERFACE_LINK_LIBRARIES>")
  endforeach()
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${dependencies})
  target_link_options(${name} PRIVATE -Wl,--version-script=${entries} -Wl,--no-undefined)
  target_compile_definitions(${name} PRIVATE RAPIDJSON_HAS_STDSTRING=1)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${entries})
endfunction()
