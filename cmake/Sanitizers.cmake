# VELMORA_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (./test does this in a second build directory).
# VELMORA_FUZZ=ON (clang only) also builds the libFuzzer targets of
# tests/fuzz; without it they are built as plain programs that replay their
# seed corpus.
option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMORA_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)
# VELMORA_TSAN=ON builds with ThreadSanitizer (./test builds the threaded
# tests this way in a third build directory).
option(VELMORA_TSAN "Build with ThreadSanitizer" OFF)

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELMORA_TSAN)
  if(VELMORA_SANITIZE)
    message(FATAL_ERROR "VELMORA_TSAN and VELMORA_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (CXX=clang++)")
  endif()
  # Coverage instrumentation for all our code, so the fuzzers see the
  # branches of the libraries they call; only the fuzz programs themselves
  # link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
