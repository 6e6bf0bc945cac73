# Warnings as errors for our own code only; third-party headers come in as
# system headers and are not affected. A distribution build, with compiler
# flags of its own choosing, turns the errors off (VELMORA_WERROR=OFF) and
# keeps the warnings.
option(VELMORA_WERROR "Treat the compiler's warnings as errors" ON)
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(VELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
