# The nearest-neighbour library behind the mesh's KD-trees. Its C++ interface is header-only;
# its index archives compress with LZ4. Only the search sources include its headers.
pkg_check_modules(KX_FLANN REQUIRED flann>=1.9)
pkg_check_modules(KX_LZ4 REQUIRED IMPORTED_TARGET liblz4)
add_library(KXMeshSearchDeps INTERFACE)
if(NOT KX_FLANN_INCLUDEDIR IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  target_include_directories(KXMeshSearchDeps SYSTEM INTERFACE ${KX_FLANN_INCLUDEDIR})
endif()
target_link_libraries(KXMeshSearchDeps INTERFACE PkgConfig::KX_LZ4)
