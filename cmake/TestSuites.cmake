# Run at test time (ctest includes the file kestrun_test writes): lists the test executable's
# GoogleTest suites and adds one ctest test per suite. Each test process pays the sanitizers',
# Qt's and the shared libraries' start-up, which costs more than most tests themselves; a suite
# shares one process, so it pays it once and its tests still run one by one inside it.
# Expects: exe, out (the generated test file), label, props (extra test properties).
if(NOT EXISTS "${exe}")
  add_test("${label}_NOT_BUILT" "${label}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${out}" OR "${exe}" IS_NEWER_THAN "${out}")
  execute_process(COMMAND "${exe}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${exe} --gtest_list_tests failed (${rc}):\n${errors}")
  endif()
  set(content "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end in a dot (a comment may follow).
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND content
        "add_test([=[${suite}]=] [=[${exe}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${suite}]=] PROPERTIES LABELS [=[${label}]=] ${props})\n")
    endif()
  endforeach()
  file(WRITE "${out}" "${content}")
endif()
include("${out}")
