# The shapes that the project's targets come in.

include(GNUInstallDirs)

set(VARNIX_COMMON_HEADERS <algorithm> <array> <chrono> <functional> <map> <memory> <mutex>
                          <optional> <span> <string> <vector> <fmt/format.h>)

# Sources of a library: they include one another from the project's root.
function(varnix_library_sources target)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
  target_precompile_headers(${target} PRIVATE ${VARNIX_COMMON_HEADERS})
endfunction()

# A versioned shared library that exports only what its headers mark.
function(varnix_add_shared_library target)
  set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
  add_library(${target} SHARED ${ARGN})
  add_library(Varnix::${target} ALIAS ${target})
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                        SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH $ORIGIN
                        LINK_DEPENDS ${exports})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_options(${target} PRIVATE LINKER:--version-script=${exports})
  if(NOT VARNIX_SANITIZERS)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()
