# The browser build of the executable: bastion.js, bastion.wasm and bastion.data (the content
# and the fonts), loaded by web/index.html.
# Clang's -Wall warns of more than GCC's, which the desktop build's -Werror holds the code to: an
# unused constant, a capture that a constant did not need, an overload beside an override, and a
# call inside typeid. Given after -Wall, so they stay off.
foreach(target eng eng_sdl bastion_game bastion_app bastion)
  target_compile_options(${target} PRIVATE -Wno-unused-const-variable -Wno-unused-lambda-capture
                                           -Wno-overloaded-virtual -Wno-potentially-evaluated-expression)
endforeach()

set(BASTION_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
# `$` in a flag does not survive Ninja, so these settings travel in a response file.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(bastion PRIVATE
  "@${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0 -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_bastion_web_query
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  # The game reads its content and fonts where the desktop build finds them.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content"
  "SHELL:--preload-file ${BASTION_FONT_SOURCE}/DejaVuSans.ttf@${BASTION_FONT_SOURCE}/DejaVuSans.ttf"
  "SHELL:--preload-file ${BASTION_FONT_SOURCE}/DejaVuSans-Bold.ttf@${BASTION_FONT_SOURCE}/DejaVuSans-Bold.ttf")
set_target_properties(bastion PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js")
file(GLOB_RECURSE BASTION_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET bastion APPEND PROPERTY LINK_DEPENDS ${BASTION_CONTENT_FILES})
# The page sits beside what it loads (a changed page re-runs the configure step, which copies it).
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/app/index.html COPYONLY)
# Debian's emcc runs its JavaScript tools with node, which finds their packages through NODE_PATH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
