# Run at test time (ctest includes the file kestrun_test writes): lists the test executable's
# GoogleTest suites and adds one ctest test per suite. Each test process pays the sanitizers',
# Qt's and the shared libraries' start-up, which costs more than most tests themselves; a suite
# shares one process, so it pays it once and its tests still run one by one inside it.
# A long suite named in EACH (kestrun_test's EACH_TEST) gets one ctest test per few test cases
# (PER_ENTRY of them, in their order) instead, so that two cores share it without paying a
# process start for every case, and a cost that starts them before the quick ones.
# Expects: exe, out (the generated test file), label, props (extra test properties), each,
# per_entry.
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
  set(suite "")
  set(split OFF)
  set(named "")
  set(pending "")
  set(part 0)
  # The pending test cases of a long suite as one ctest test, named SUITE/PART.
  macro(flush_pending)
    if(pending)
      math(EXPR part "${part} + 1")
      list(JOIN pending ":" filter)
      string(APPEND content
        "add_test([=[${suite}/${part}]=] [=[${exe}]=] [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${suite}/${part}]=] PROPERTIES LABELS [=[${label}]=] COST 10 ${props})\n")
      set(pending "")
    endif()
  endmacro()
  if(NOT per_entry)
    set(per_entry 1)
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end in a dot (a comment may follow); their
    # tests follow, indented by two (a parameter's comment may follow).
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
      flush_pending()
      set(part 0)
      set(suite "${CMAKE_MATCH_1}")
      # list(FIND), not IN_LIST: ctest reads this file without the project's policies.
      list(FIND each "${suite}" at)
      if(at GREATER -1)
        set(split ON)
        list(APPEND named "${suite}")
      else()
        set(split OFF)
        string(APPEND content
          "add_test([=[${suite}]=] [=[${exe}]=] [=[--gtest_filter=${suite}.*]=])\n"
          "set_tests_properties([=[${suite}]=] PROPERTIES LABELS [=[${label}]=] ${props})\n")
      endif()
    elseif(split AND line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)")
      list(APPEND pending "${suite}.${CMAKE_MATCH_1}")
      list(LENGTH pending n)
      if(n GREATER_EQUAL per_entry)
        flush_pending()
      endif()
    endif()
  endforeach()
  flush_pending()
  # A name that matches no suite would leave a long suite to one core without a word.
  foreach(s IN LISTS each)
    list(FIND named "${s}" at)
    if(at EQUAL -1)
      string(APPEND content "add_test([=[${label}_NO_SUITE_${s}]=] [=[${label}_NO_SUITE_${s}]=])\n")
    endif()
  endforeach()
  file(WRITE "${out}" "${content}")
endif()
include("${out}")
