# The browser program and its page: build-web/site/ is the whole static folder.
set(BB_SITE ${CMAKE_BINARY_DIR}/site)
set(BB_WEB_NATIVES
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeShowAd
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeHideAd
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeShowBanner
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeFinishReward
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeNotFinishReward
  Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeShowGDPRDialog
  Java_com_lumbrix_privacywebtoolsC_WebViewToolsWrapper_deletePlayerData
  Java_com_lumbrix_privacywebtoolsC_WebViewToolsWrapper_openEmail)
set(BB_WEB_EXPORTS main malloc free bb_script_env bb_script_string bb_script_release bb_script_call_registered bb_running_screens
  ${BB_WEB_NATIVES})
list(TRANSFORM BB_WEB_EXPORTS PREPEND "_")
string(REPLACE ";" "," BB_WEB_EXPORTS "${BB_WEB_EXPORTS}")

# The resources as the page downloads them (web/pack-resources), made again when the generator's
# output changes.
set(BB_WEB_RESOURCES ${CMAKE_BINARY_DIR}/resources)
file(GLOB_RECURSE bb_host_resources CONFIGURE_DEPENDS ${BB_RESOURCES_DIR}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/resources.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/web/pack-resources ${BB_RESOURCES_DIR} ${BB_WEB_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/resources.stamp
  DEPENDS ${bb_host_resources} ${CMAKE_SOURCE_DIR}/web/pack-resources
  VERBATIM)
add_custom_target(bb_web_resources DEPENDS ${CMAKE_BINARY_DIR}/resources.stamp)

add_executable(bootbrawl engine/web/main.cpp)
target_compile_options(bootbrawl PRIVATE ${BB_WARNINGS})
# No JVM here: the page's script part stands in for the Java part (engine/web/ScriptJava.h).
target_compile_definitions(bbengine PRIVATE BB_JAVA_CLASSPATH="")
target_link_libraries(bootbrawl PRIVATE bbgame)
set_target_properties(bootbrawl PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BB_SITE} SUFFIX ".js")
target_link_options(bootbrawl PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB -sENVIRONMENT=web,node
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=1
  # SDL's audio asks for these; its sound starts at the first touch, click or key (browsers keep
  # audio suspended until then).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json
  -sEXPORTED_FUNCTIONS=${BB_WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency
  --preload-file ${BB_WEB_RESOURCES}@/res)
set_property(TARGET bootbrawl APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/resources.stamp)
add_dependencies(bootbrawl bb_web_resources)
# Beside each large download a gzip copy, which the page unpacks itself where the browser can:
# the download shrinks whether or not the host compresses.
add_custom_command(TARGET bootbrawl POST_BUILD
  COMMAND gzip -9 -n -k -f ${BB_SITE}/bootbrawl.wasm ${BB_SITE}/bootbrawl.data
  VERBATIM)

# The page, its script part, manifest, service worker and icons, beside the program.
file(GLOB BB_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.svg)
add_custom_target(bb_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BB_WEB_PAGE} ${BB_SITE}
  DEPENDS ${BB_WEB_PAGE}
  VERBATIM)
