# Toolchain for the browser build: emscripten's own, with the libraries that scripts/web/deps.sh
# built (BASTION_WEB_DEPS, from the cache or the environment) found ahead of the stubs in
# emscripten's sysroot, whose SDL2 config would ask for emscripten's downloadable ports.
if(NOT DEFINED ENV{EMSCRIPTEN_ROOT})
  set(ENV{EMSCRIPTEN_ROOT} /usr/share/emscripten)
endif()
include($ENV{EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

if(NOT BASTION_WEB_DEPS AND DEFINED ENV{BASTION_WEB_DEPS})
  set(BASTION_WEB_DEPS $ENV{BASTION_WEB_DEPS})
endif()
if(NOT BASTION_WEB_DEPS OR NOT EXISTS ${BASTION_WEB_DEPS}/.complete)
  message(FATAL_ERROR "BASTION_WEB_DEPS must name the prefix scripts/web/deps.sh built "
                      "(got '${BASTION_WEB_DEPS}'); run ./web.sh")
endif()
set(BASTION_WEB_DEPS ${BASTION_WEB_DEPS} CACHE PATH "Libraries built for the web" FORCE)
list(PREPEND CMAKE_FIND_ROOT_PATH ${BASTION_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${BASTION_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${BASTION_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Node 20 rejects the flag emcmake would give the test runner.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)

# Symmetric transfer between coroutines needs real tail calls; the command line library throws.
# <coroutine> comes from a small shim over libc++'s <experimental/coroutine>, whose use clang 14
# reports as deprecated.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mtail-call -isystem ${CMAKE_CURRENT_LIST_DIR}/web/include \
-Wno-deprecated-experimental-coroutine")
set(CMAKE_C_FLAGS_INIT "-mtail-call")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call")
