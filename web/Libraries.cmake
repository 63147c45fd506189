# The libraries of the browser build, as scripts/web leaves them under BB_WEB_PREFIX: static
# WebAssembly builds of Debian's sources. They take the names the desktop build finds, so the
# engine and the game link the same way in both.
set(BB_WEB_PREFIX "" CACHE PATH "where scripts/web installed the WebAssembly libraries")
if(NOT EXISTS "${BB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries under BB_WEB_PREFIX \"${BB_WEB_PREFIX}\"; build with scripts/web")
endif()

# Layout files report bad bytes by throwing inside their parser.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# WebAssembly's SIMD, onto which the compiler maps the SSE2 of the software blitter.
add_compile_options(-msimd128 -msse2)

function(bb_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                        "${BB_WEB_PREFIX}/include;${BB_WEB_PREFIX}/include/SDL2")
  list(TRANSFORM ARGN PREPEND "${BB_WEB_PREFIX}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
bb_web_library(SDL2::SDL2 libSDL2.a)
bb_web_library(PkgConfig::SDL2X libSDL2_image.a libSDL2_ttf.a libfreetype.a libSDL2.a)
bb_web_library(bb_sdl2_mixer libSDL2_mixer.a libSDL2.a)
bb_web_library(pugixml::pugixml libpugixml.a)
bb_web_library(PkgConfig::WEBP libwebpmux.a libwebpdemux.a libwebp.a)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only RapidJSON and the JNI declarations come from the system, each folder alone so that
# no other system header is seen by the WebAssembly compiler.
find_path(RAPIDJSON_SYSTEM_DIR rapidjson/document.h REQUIRED NO_CMAKE_FIND_ROOT_PATH HINTS /usr/include)
find_path(JNI_INCLUDE_DIR jni.h REQUIRED NO_CMAKE_FIND_ROOT_PATH
  HINTS $ENV{JAVA_HOME}/include /usr/lib/jvm/java-17-openjdk-amd64/include /usr/lib/jvm/default-java/include)
set(BB_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${BB_WEB_HEADERS}/rapidjson-root ${BB_WEB_HEADERS}/jni)
file(CREATE_LINK ${RAPIDJSON_SYSTEM_DIR}/rapidjson ${BB_WEB_HEADERS}/rapidjson-root/rapidjson SYMBOLIC)
foreach(header jni.h linux/jni_md.h)
  get_filename_component(dir ${BB_WEB_HEADERS}/jni/${header} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${JNI_INCLUDE_DIR}/${header} ${BB_WEB_HEADERS}/jni/${header} SYMBOLIC)
endforeach()
set(RAPIDJSON_INCLUDE_DIR ${BB_WEB_HEADERS}/rapidjson-root)
set(JNI_INCLUDE_DIRS ${BB_WEB_HEADERS}/jni ${BB_WEB_HEADERS}/jni/linux)
# Ahead of the compiler's own SDL headers (an older SDL the WebAssembly compiler carries along),
# and for every target, as the system folders are on the desktop.
include_directories(BEFORE ${BB_WEB_PREFIX}/include/SDL2 ${BB_WEB_PREFIX}/include)
include_directories(SYSTEM ${RAPIDJSON_INCLUDE_DIR})
