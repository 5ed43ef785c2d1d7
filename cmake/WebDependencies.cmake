# The libraries of the web build, as emscripten targets under the names the desktop build's
# find_package() calls give. Bullet, SQLite and ImGui are built from the Debian sources that
# scripts/web fetched into FOGSHOT_WEB_DEPS; the header-only ones are Debian's headers, reached
# through a folder of links so that /usr/include itself (the desktop's C library) stays out.
set(FOGSHOT_WEB_DEPS "" CACHE PATH "The web build's cache folder (scripts/web fills it)")
if(NOT IS_DIRECTORY "${FOGSHOT_WEB_DEPS}/src")
    message(FATAL_ERROR "FOGSHOT_WEB_DEPS (${FOGSHOT_WEB_DEPS}) has no src/: build the web version with scripts/web")
endif()
enable_language(C) # SQLite and stb
set(_src "${FOGSHOT_WEB_DEPS}/src")
set(_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${_headers}")
foreach(_dir nlohmann fmt spdlog CLI tweeny)
    if(NOT EXISTS "/usr/include/${_dir}")
        message(FATAL_ERROR "/usr/include/${_dir} is missing: scripts/deps installs it")
    endif()
    file(CREATE_LINK "/usr/include/${_dir}" "${_headers}/${_dir}" SYMBOLIC)
endforeach()
# Third-party code builds quietly and optimised, whatever the game's build type.
set(_third_party_options -O2 -w)
# Bad data is reported by exceptions, so they are caught in the browser too.
add_compile_options(-fexceptions)
# libc++ 14 has no floating-point from_chars; this header brings it.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/FloatCharconv.h>")
add_link_options(-fexceptions)

add_library(fogshot_web_headers INTERFACE)
target_include_directories(fogshot_web_headers SYSTEM INTERFACE "${_headers}")

add_library(nlohmann_json::nlohmann_json ALIAS fogshot_web_headers)
add_library(fogshot_web_fmt INTERFACE)
target_link_libraries(fogshot_web_fmt INTERFACE fogshot_web_headers)
target_compile_definitions(fogshot_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS fogshot_web_fmt)
add_library(fogshot_web_spdlog INTERFACE)
target_link_libraries(fogshot_web_spdlog INTERFACE fogshot_web_fmt)
target_compile_definitions(fogshot_web_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
add_library(spdlog::spdlog ALIAS fogshot_web_spdlog)
add_library(CLI11::CLI11 ALIAS fogshot_web_headers)
set(TWEENY_INCLUDE_DIR "${_headers}")

# SQLite's amalgamation (scripts/web makes sqlite3.c from the source). One thread, no extensions;
# no write-ahead log: it needs shared memory that a page's file system does not have.
file(GLOB _sqlite_dirs "${_src}/sqlite3-*")
list(GET _sqlite_dirs 0 _sqlite_dir)
add_library(fogshot_web_sqlite STATIC "${FOGSHOT_WEB_DEPS}/sqlite-build/sqlite3.c")
target_include_directories(fogshot_web_sqlite SYSTEM PUBLIC "${FOGSHOT_WEB_DEPS}/sqlite-build")
target_compile_definitions(fogshot_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                      SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(fogshot_web_sqlite PRIVATE ${_third_party_options})
add_library(SQLite::SQLite3 ALIAS fogshot_web_sqlite)

# Bullet: its unity files, the three libraries the physics uses.
file(GLOB _bullet_dirs "${_src}/bullet-*")
list(GET _bullet_dirs 0 _bullet_dir)
add_library(fogshot_web_bullet STATIC "${_bullet_dir}/src/btLinearMathAll.cpp"
                                      "${_bullet_dir}/src/btBulletCollisionAll.cpp"
                                      "${_bullet_dir}/src/btBulletDynamicsAll.cpp")
target_include_directories(fogshot_web_bullet SYSTEM PUBLIC "${_bullet_dir}/src")
target_compile_options(fogshot_web_bullet PRIVATE ${_third_party_options})
add_library(PkgConfig::BULLET ALIAS fogshot_web_bullet)

# ImGui's core, and stb's image reader and writer (on the desktop libstb holds them).
file(GLOB _imgui_dirs "${_src}/imgui-*")
list(GET _imgui_dirs 0 _imgui_dir)
add_library(fogshot_web_imgui STATIC "${_imgui_dir}/imgui.cpp" "${_imgui_dir}/imgui_draw.cpp"
                                     "${_imgui_dir}/imgui_tables.cpp" "${_imgui_dir}/imgui_widgets.cpp")
target_include_directories(fogshot_web_imgui SYSTEM PUBLIC "${_imgui_dir}")
target_compile_options(fogshot_web_imgui PRIVATE ${_third_party_options})
set(_stb_source "${CMAKE_BINARY_DIR}/web-stb.c")
file(WRITE "${_stb_source}.in" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
                               "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
configure_file("${_stb_source}.in" "${_stb_source}" COPYONLY)
add_library(fogshot_web_stb STATIC "${_stb_source}")
target_include_directories(fogshot_web_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(fogshot_web_stb PRIVATE ${_third_party_options})
