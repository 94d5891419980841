# The game as one browser page in the build folder: index.html with index.js, index.wasm and
# index.data (the assets and fonts, loaded with a progress bar while the page starts).
set(BLASTPATH_WEB_SOURCES src/web/WebMain.cpp src/web/PageProbe.cpp src/app/WindowLoop.cpp src/app/Screenshot.cpp
  src/app/PanelRoutes.cpp src/app/PictureSize.cpp)
add_executable(blastpath_web ${BLASTPATH_WEB_SOURCES})
target_compile_options(blastpath_web PRIVATE ${BLASTPATH_WARNINGS})
target_link_libraries(blastpath_web PRIVATE blastpath_media blastpath_core)
set_target_properties(blastpath_web PROPERTIES OUTPUT_NAME index SUFFIX .html)

set(web_page ${CMAKE_SOURCE_DIR}/web)
set(font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(blastpath_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # The page's own script and style stay as written.
  -sMINIFY_HTML=0
  # SDL 2.26 calls these from its JavaScript; emscripten 3.1.6 leaves them out unless named. Read
  # from a file, as CMake would escape their "$".
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page}/sdl-runtime-functions.txt
  -sEXPORTED_RUNTIME_METHODS=['UTF8ToString']
  -lidbfs.js
  # SHELL: keeps each option with its value (CMake drops repeated options otherwise).
  "SHELL:--shell-file ${web_page}/shell.html"
  "SHELL:--pre-js ${web_page}/page.js"
  # The game's files without the stored solutions, which only the tests play.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/solutions"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_property(TARGET blastpath_web APPEND PROPERTY LINK_DEPENDS ${web_page}/shell.html ${web_page}/page.js)
