# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses a file the way Debian wants manual pages and changelogs: gzip -9n, without the file's
# name and time, so that the same input always gives the same bytes. With SCDOC given, the input
# is a manual page's scdoc source and is turned into troff first, dated ZEITSTEMPEL (seconds
# since 1970) instead of today.
#   cmake -DGZIP=… -DQUELLE=… -DZIEL=….gz [-DSCDOC=… -DZEITSTEMPEL=…] -P packe.cmake
set(befehle)
if(SCDOC)
  set(ENV{SOURCE_DATE_EPOCH} ${ZEITSTEMPEL})
  list(APPEND befehle COMMAND ${SCDOC})
endif()
execute_process(${befehle} COMMAND ${GZIP} -9nc INPUT_FILE ${QUELLE} OUTPUT_FILE ${ZIEL}
                RESULTS_VARIABLE ergebnisse)
foreach(ergebnis IN LISTS ergebnisse)
  if(NOT ergebnis EQUAL 0)
    file(REMOVE ${ZIEL})
    message(FATAL_ERROR "${QUELLE}: ${ergebnisse}")
  endif()
endforeach()
