# The browser host. The main build compiles only its stand-in, which says that
# the build has no browser page. With VEKRAUM_WEB (configured by emcmake) the
# host takes its place, the headless host's PNG file goes for a stand-in (the
# page has no libpng; the browser writes its PNGs itself), the printer's PDF
# pages for one that fails (the page has no cairo; prints are offered as the
# byte stream), zlib for a stand-in
# that fails (only the terminal host, which never runs there, uses it), and
# the program links into a page: vekraum.js and vekraum.wasm with the fonts
# packed in.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/hosts/web)
file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/web_*.cpp)
if(VEKRAUM_WEB)
  if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "VEKRAUM_WEB needs emscripten: configure with emcmake cmake (scripts/build-web.sh)")
  endif()
  list(REMOVE_ITEM CORE_SOURCES ${WEB_DIR}/no_web.cpp ${CMAKE_SOURCE_DIR}/src/platform/hosts/headless/png_file.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/printer/pdf_pages.cpp)
  add_compile_options("SHELL:-include ${WEB_DIR}/libcxx_compat.h")
  include_directories(${WEB_DIR}/zlib_stand_in)
else()
  list(REMOVE_ITEM CORE_SOURCES ${WEB_HOST_SOURCES} ${WEB_DIR}/no_png.cpp ${WEB_DIR}/no_pdf.cpp)
endif()

# The page's program: blocking waits yield to the browser through Asyncify,
# the working directory is kept in IndexedDB by the page (storage.js), the
# fonts are embedded.
function(VekraumWebPage target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(fonts)
  foreach(font VGA.FON Herc.FON CGAMed.FON)
    list(APPEND fonts "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data/${font}@/data/${font}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/data/${font})
  endforeach()
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,stringToUTF8,UTF8ToString,addRunDependency,removeRunDependency"
    "SHELL:-sEXPORTED_FUNCTIONS=_main,_WebKeyText,_WebKeyDown,_WebPlace,_WebScreenDump,_WebScreenText,_WebMouseAt,_WebMouseButton,_WebMouseWheel,_WebPrintPages,_WebUploadName,_malloc,_free"
    ${fonts})
endfunction()
