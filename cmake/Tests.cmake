# velmora_discover_tests(TARGET [LABEL label] [TIMEOUT seconds]
#                        [ENVIRONMENT VAR=value] [FILTER gtest-filter]):
# one CTest entry per test case of a GoogleTest program, named
# "<target>.<Suite>.<Case>", so that ctest names the case that failed. The
# cases are listed when ctest runs, not at build time, so sanitizer and
# cross builds need not run their programs while building. A parameterised
# case is named by its parameter name alone, not by a dump of its value.
function(velmora_discover_tests target)
  # One label each: a list would not survive the generated listing script.
  cmake_parse_arguments(arg "" "LABEL;TIMEOUT;ENVIRONMENT;FILTER" "" ${ARGN})
  set(properties LABELS ${arg_LABEL})
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  set(filter)
  if(arg_FILTER)
    set(filter TEST_FILTER "${arg_FILTER}")
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${target}." DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${filter}
                       PROPERTIES ${properties})
endfunction()
