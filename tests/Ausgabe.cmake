# SPDX-License-Identifier: GPL-3.0-or-later
# One stored-output test of the runner: runs modellrechner-lauf as a teacher does, in a scratch
# folder that holds the case's inputs and a copy of beispiele/, and compares what it writes (its
# exit status, standard output, standard error and every file it leaves) byte for byte with the
# case's folder erwartet/. With UXA_AUSGABEN_SCHREIBEN=1 in the environment erwartet/ is written
# anew instead.
#
#   cmake -DLAUF=<runner> -DFALL=<case folder> -DBEISPIELE=<beispiele> -DARBEIT=<scratch> -P Ausgabe.cmake
#
# The case folder holds the file `aufruf` (the arguments, one a line), the inputs beside it, and
# erwartet/.
foreach(n LAUF FALL BEISPIELE ARBEIT)
  if(NOT DEFINED ${n})
    message(FATAL_ERROR "${n} fehlt")
  endif()
endforeach()

set(arbeit "${ARBEIT}/arbeit")
set(aus "${ARBEIT}/aus")
file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${arbeit}" "${aus}")
file(COPY "${FALL}/" DESTINATION "${arbeit}" PATTERN "erwartet" EXCLUDE PATTERN "aufruf" EXCLUDE)
file(COPY "${BEISPIELE}" DESTINATION "${arbeit}")
file(GLOB_RECURSE vorher RELATIVE "${arbeit}" LIST_DIRECTORIES false "${arbeit}/*")

file(STRINGS "${FALL}/aufruf" argumente ENCODING UTF-8)
execute_process(COMMAND "${LAUF}" ${argumente}
  WORKING_DIRECTORY "${arbeit}"
  RESULT_VARIABLE status
  OUTPUT_FILE "${aus}/stdout"
  ERROR_FILE "${aus}/stderr")
file(WRITE "${aus}/status" "${status}\n")

# What the run wrote: every file that was not there before.
file(GLOB_RECURSE nachher RELATIVE "${arbeit}" LIST_DIRECTORIES false "${arbeit}/*")
set(geschrieben ${nachher})
list(REMOVE_ITEM geschrieben ${vorher})
foreach(datei IN LISTS geschrieben)
  get_filename_component(ordner "${aus}/${datei}" DIRECTORY)
  file(MAKE_DIRECTORY "${ordner}")
  file(COPY_FILE "${arbeit}/${datei}" "${aus}/${datei}")
endforeach()

if("$ENV{UXA_AUSGABEN_SCHREIBEN}" STREQUAL "1")
  file(REMOVE_RECURSE "${FALL}/erwartet")
  file(COPY "${aus}/" DESTINATION "${FALL}/erwartet")
  message(STATUS "neu geschrieben: ${FALL}/erwartet")
  return()
endif()

file(GLOB_RECURSE erwartet RELATIVE "${FALL}/erwartet" LIST_DIRECTORIES false "${FALL}/erwartet/*")
file(GLOB_RECURSE ist RELATIVE "${aus}" LIST_DIRECTORIES false "${aus}/*")
list(SORT erwartet)
list(SORT ist)
if(NOT erwartet STREQUAL ist)
  message(FATAL_ERROR "andere Dateien geschrieben:\n  erwartet: ${erwartet}\n  ist:      ${ist}\n"
    "(neu schreiben: UXA_AUSGABEN_SCHREIBEN=1 ctest -R ausgabe_)")
endif()
set(fehler "")
foreach(datei IN LISTS erwartet)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${FALL}/erwartet/${datei}" "${aus}/${datei}"
    RESULT_VARIABLE anders)
  if(anders)
    execute_process(COMMAND diff -u "${FALL}/erwartet/${datei}" "${aus}/${datei}" OUTPUT_VARIABLE unterschied)
    string(APPEND fehler "${datei} weicht ab:\n${unterschied}\n")
  endif()
endforeach()
if(fehler)
  message(FATAL_ERROR "${fehler}(neu schreiben: UXA_AUSGABEN_SCHREIBEN=1 ctest -R ausgabe_)")
endif()
