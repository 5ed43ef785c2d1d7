# The page's program: fogshot.js + fogshot.wasm, and fogshot.data holding assets/ and the HUD fonts
# (loaded into the page's memory file system before main()). scripts/web puts them beside
# apps/fogshot_web/index.html in build/web/.
add_executable(fogshot_web apps/fogshot_web/main.cpp)
target_link_libraries(fogshot_web PRIVATE fogshot_game)
set_target_properties(fogshot_web PROPERTIES OUTPUT_NAME fogshot SUFFIX ".js")
set(_fonts /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set(_pre_js "${PROJECT_SOURCE_DIR}/src/platform/web/WebFiles.js")
set_target_properties(fogshot_web PROPERTIES LINK_DEPENDS "${_pre_js};${_assets}")
target_link_options(fogshot_web PRIVATE
    -O2 -fexceptions
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -lidbfs.js
    "--pre-js=${_pre_js}"
    "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
    "--preload-file=${_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "--preload-file=${_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
