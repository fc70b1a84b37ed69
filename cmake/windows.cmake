# The libraries of the Windows build, and how its tests run under wine. Included by the top
# CMakeLists.txt in place of its find_package calls when the target is Windows.
#   OpenSSL: static, cross-built by scripts/install-windows-deps (ORVEX_WINDOWS_CACHE).
#   Boost.JSON, fmt, CLI11 and toml++: Debian's headers, used header-only.
#   GoogleTest: built here from Debian's sources.

# One .exe with nothing beside it, large objects allowed (the JSON and parser units need it).
add_compile_options(-Wa,-mbig-obj)
add_link_options(-static)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 UNICODE _UNICODE)

find_package(Threads REQUIRED)

set(OPENSSL_ROOT_DIR ${ORVEX_WINDOWS_CACHE}/openssl)
set(OPENSSL_USE_STATIC_LIBS TRUE)
find_package(OpenSSL 3 REQUIRED)
set_property(TARGET OpenSSL::Crypto APPEND PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 crypt32 bcrypt)

# The header-only libraries come from the host's /usr/include, which must not be searched as a
# whole (its C library headers are the host's): each one is linked into a folder of its own.
set(ORVEX_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ORVEX_HEADERS})
foreach(folder boost fmt CLI toml++)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-windows-deps")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${ORVEX_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(orvex_host_headers INTERFACE)
target_include_directories(orvex_host_headers SYSTEM INTERFACE ${ORVEX_HEADERS})

add_library(fmt::fmt INTERFACE IMPORTED)
target_link_libraries(fmt::fmt INTERFACE orvex_host_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_link_libraries(CLI11::CLI11 INTERFACE orvex_host_headers)

add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
target_link_libraries(tomlplusplus::tomlplusplus INTERFACE orvex_host_headers)
target_compile_definitions(tomlplusplus::tomlplusplus INTERFACE TOML_HEADER_ONLY=1)

# Boost.JSON's sources compiled once, into this one library.
file(WRITE ${PROJECT_BINARY_DIR}/boost_json_src.cpp "#include <boost/json/src.hpp>\n")
add_library(orvex_boost_json STATIC ${PROJECT_BINARY_DIR}/boost_json_src.cpp)
target_link_libraries(orvex_boost_json PUBLIC orvex_host_headers)
add_library(Boost::json ALIAS orvex_boost_json)

if(ORVEX_TESTS)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()

  # Every test program runs under wine, in a prefix of this build folder (scripts/wine-run).
  configure_file(${PROJECT_SOURCE_DIR}/scripts/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()
