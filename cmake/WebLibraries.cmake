# The libraries of the web build, as the targets the desktop build finds with find_package:
# static libraries that scripts/web-deps built with emscripten into BLASTPATH_WEB_DEPS. They are
# linked by path: emscripten's -l names of some (-lSDL2_mixer) switch on its ports instead.
set(BLASTPATH_WEB_DEPS "" CACHE PATH "Folder of the web libraries (printed by scripts/web-deps)")
if(NOT EXISTS "${BLASTPATH_WEB_DEPS}/complete")
  message(FATAL_ERROR "BLASTPATH_WEB_DEPS must name the folder that scripts/web-deps prints")
endif()
set(web_include ${BLASTPATH_WEB_DEPS}/include)
set(web_lib ${BLASTPATH_WEB_DEPS}/lib)

# Throwing and catching work as on the desktop (emscripten's default aborts on a throw).
add_compile_options(-fexceptions)
# Clang 14 warns that its experimental coroutine support goes (platform/scene/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(web_library target archive)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${web_lib}/${archive};${ARGN}")
  target_include_directories(${target} SYSTEM INTERFACE ${web_include})
endfunction()

web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${web_include}/SDL2)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${web_lib}/libfreetype.a SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
web_library(box2d::box2d libbox2d.a)
web_library(PkgConfig::POLYCLIPPING libpolyclipping.a)
target_include_directories(PkgConfig::POLYCLIPPING SYSTEM INTERFACE ${web_include}/polyclipping)
web_library(SQLite::SQLite3 libsqlite3.a)

# Header-only, linked into the folder from their Debian packages.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE ${web_include})
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
set(TWEENY_INCLUDE_DIR ${web_include})
# The game runs on the page's one thread (BackgroundJobs does its work between frames).
add_library(Threads::Threads INTERFACE IMPORTED)

# The page loads the game's files from its bundle.
set(BLASTPATH_RUNTIME_ASSETS_DIR /assets)
