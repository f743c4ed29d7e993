# One interface target that every Dravimor target links: language level,
# warnings and the Qt strictness defines.
add_library(dravimor_options INTERFACE)
target_compile_features(dravimor_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(dravimor_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(dravimor_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
)

# Sanitizer builds: -DDRAVIMOR_SANITIZE=ON
option(DRAVIMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DRAVIMOR_SANITIZE OR DRAVIMOR_FUZZ)
  target_compile_options(dravimor_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(dravimor_options INTERFACE -fsanitize=address,undefined)
endif()

# Each function in a section of its own, so that the program's linker
# script can put together the code that start-up runs (src/app).
target_compile_options(dravimor_options INTERFACE -ffunction-sections)

# How the build runs its own Qt tools (the icon theme's pictures, the
# group-box frame's pixels): without a screen, without leak reports from a
# sanitizer build, and with a runtime folder of the build's own, so that Qt
# does not make /tmp/runtime-USER and leave it there.
set(dravimor_tool_runtime ${PROJECT_BINARY_DIR}/tool-runtime)
file(MAKE_DIRECTORY ${dravimor_tool_runtime})
file(CHMOD ${dravimor_tool_runtime} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(DRAVIMOR_RUN_QT_TOOL ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
  XDG_RUNTIME_DIR=${dravimor_tool_runtime})
