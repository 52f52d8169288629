# What `cmake --install` lays down: the three libraries, their headers and the package `Varnix`.

include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Varnix)

install(TARGETS varnixutil varnixplatform roveder EXPORT Varnix
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/varnix TYPE INCLUDE)
install(EXPORT Varnix NAMESPACE Varnix:: FILE VarnixConfig.cmake DESTINATION ${package_folder})

write_basic_package_version_file(VarnixConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VarnixConfigVersion.cmake DESTINATION ${package_folder})
